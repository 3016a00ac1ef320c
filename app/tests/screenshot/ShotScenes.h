#pragma once

// One program photographs every scene of the application under an X server
// of its own: `qorapp_shots <scene> <arguments>`. Linking the application's
// libraries into one program instead of one per scene keeps a build small.
// A scene's file registers its entry with QOR_SHOT_SCENE; the entry gets the
// arguments after the scene's name (its argv[0] is the scene's name), and
// runs the program again for its child processes through SelfCommand.

#include <initializer_list>
#include <string>
#include <vector>

namespace shots {

using SceneMain = int (*)(int argc, char** argv);

struct SceneRegistration
{
  SceneRegistration(const char* name, SceneMain main);
};

// This program and the running scene's name, then the arguments: how a
// scene starts itself again in a child process.
std::vector<std::string> SelfCommand(std::initializer_list<std::string> arguments);
// The running scene's name ("" before one runs).
const std::string& SceneName();

} // namespace shots

#define QOR_SHOT_SCENE_JOIN2(a, b) a##b
#define QOR_SHOT_SCENE_JOIN(a, b) QOR_SHOT_SCENE_JOIN2(a, b)
#define QOR_SHOT_SCENE(name, main) \
  static const shots::SceneRegistration QOR_SHOT_SCENE_JOIN(qorShotScene, __LINE__)(name, main)
