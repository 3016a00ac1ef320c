#pragma once

// How the headers of a PTW recording and the reduce objects of a recording
// carry the same values: the camera information in the main header, the
// per-frame camera values and named frame fields in the frame header, the
// factory calibration in a calibration block, and the merge order of the
// calibrated presets. Reading and writing use the same tables, so that a
// recording written from a set reads back with the same values.

#include "core/file/ptw/PTWFormat.h"

#include <cstdint>

namespace qor::reduce {
class CFrameFieldTable;
class CFrameInfoReduceObject;
class CQueltaCameraInfoReduceObject;
class CQueltaFactoryCalReduceObject;
class CQueltaFrameInfoReduceObject;
class CReduceObjectSet;
class CSourceInfoReduceObject;
} // namespace qor::reduce

namespace qor::file {

// An integration time in seconds, as stored, in whole microseconds
// (truncated; NaN and values beyond 32 bits give INT32_MIN).
int32_t PtwIntegrationTimeMicroseconds(float seconds);

// ---- Reading ----

// The camera texts, values and flags of the main header; `valid` set.
void ReadPtwCameraInfo(const SPtwMainHeader& header, reduce::CQueltaCameraInfoReduceObject& info);
// Resets the object and fills it from the frame header; `presetNumber` is
// the value of the main header of the frame's file. The base frame and
// preset are left to the caller.
void ReadPtwFrameValues(const SPtwFrameHeader& frame, uint16_t presetNumber,
                        reduce::CQueltaFrameInfoReduceObject& values);
// Replaces the named fields of a frame with the values of the frame header.
void ReadPtwFrameFields(const SPtwFrameHeader& frame, reduce::CFrameFieldTable& fields);
// Declares the same fields (name, unit, type) without values.
void DeclarePtwFrameFields(reduce::CFrameFieldTable& fields);
// Resets the object, marks it valid and fills it from the block, with the
// detector temperature (kelvin) and integration time (microseconds) given.
void ReadPtwFactoryCal(const SPtwCalibration& block, float detectorTemp, float integrationTime,
                       reduce::CQueltaFactoryCalReduceObject& calibration);
// The merge configuration of the stream: the presets with a valid factory
// calibration of their own, by ascending upper temperature limit (equal
// limits: the longer integration time of the source description first),
// each with its calibrated count span. Enabled and valid.
void ReadPtwMergeOrder(reduce::CReduceObjectSet& set, uint16_t stream, const reduce::CSourceInfoReduceObject& source);

// ---- Writing ----

// The camera texts, values and flags into the main header.
void WritePtwCameraInfo(const reduce::CQueltaCameraInfoReduceObject& info, SPtwMainHeader& header);
// The frame's time, camera values and time code into the frame header (the
// preset, the counter and the fixed fields are the writer's).
void WritePtwFrameValues(const reduce::CFrameInfoReduceObject& frameInfo,
                         const reduce::CQueltaFrameInfoReduceObject& values, SPtwFrameHeader& frame);
// The calibration block of a factory calibration (size 52).
SPtwCalibration MakePtwCalibration(const reduce::CQueltaFactoryCalReduceObject& calibration);

} // namespace qor::file
