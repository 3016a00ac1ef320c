#pragma once

class QQmlEngine;

// The document library's start-up, run once before any view of its modules
// is created: the helper library and the style module first
// (initQoruiLibrary), then this library's view types (module
// com.zylo.qorir, with the singleton Utils and the enumerations of Enums).
// With an engine it also adds the image providers "palettes" and
// "preview", which the engine then owns; a null engine gets none. Types are
// registered once per process, providers once per engine.
void initQorirLibrary(QQmlEngine* engine);
