#pragma once

#include <cstddef>
#include <span>

namespace qor::reduce {

// What one step of the built-in registration list registers, and with which
// factory.
enum class ERegistrationKind
{
  Filter,       // a decoding filter, with CFilterFactory
  ReduceObject, // a reduce-object class, with CReduceObjectFactory
  Converter,    // a radiometric converter, with CConverterFactory
};

// Registers one class with its factory; false when the factory refused it.
using BuiltInRegisterFunction = bool (*)();

// One step of the list. `registerFunction` is null for a class that is not
// part of this build yet: the step keeps its place, so that the class only
// has to fill in its function.
struct SBuiltInRegistration
{
  ERegistrationKind kind;
  const char* name;
  BuiltInRegisterFunction registerFunction;
};

// Every built-in filter, reduce-object class and converter in the order in
// which they register. The order is part of the program's behaviour: lookups
// by GUID take the earliest registration.
std::span<const SBuiltInRegistration> GetBuiltInRegistrationList();

// Runs every step of the list in order, also after a step has failed, so one
// refused class never keeps the others out. True when every step that has a
// function succeeded.
bool RunRegistrationSteps(std::span<const SBuiltInRegistration> steps);

// Runs the list exactly once per process; the reduce-object, filter and
// converter factories call it on every GetInstance. A thread that calls while
// another thread runs the list waits until the list has finished; calls made
// by the list's own steps (a registration asking for its factory) return at
// once. Returns the combined answer of the steps (RunRegistrationSteps) when
// this call ran the list, true otherwise.
bool RegisterBuiltInReduceClasses();

// Runs the list again without the once-guard and returns true. Nothing in the
// program calls it; a second run is refused name by name by the factories.
bool RegisterBuiltInReduceClassesUnguarded();

} // namespace qor::reduce
