/*
 * Looks up the scene named by the first argument in a map that static registrations fill before
 * main starts, then hands control to its entry, whose result becomes the exit code.
 */
#include "ShotScenes.h"

#include <cstdio>
#include <map>
#include <string>
#include <unistd.h>

namespace shots {

namespace {

std::map<std::string, SceneMain>& Scenes()
{
  // Built on first call, so registrations in other files can run in whatever order static
  // initialisation takes.
  static std::map<std::string, SceneMain> scenes;
  return scenes;
}

std::string& RunningScene()
{
  static std::string name;
  return name;
}

std::string SelfPath()
{
  char path[4096];
  const ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0)
    return "qorapp_shots";
  // readlink writes no terminating null, so the length must bound the string.
  return std::string(path, static_cast<size_t>(length));
}

} // namespace

const std::string& SceneName()
{
  return RunningScene();
}

SceneRegistration::SceneRegistration(const char* name, SceneMain main)
{
  // A second registration under the same name replaces the first.
  Scenes()[name] = main;
}

std::vector<std::string> SelfCommand(std::initializer_list<std::string> arguments)
{
  std::vector<std::string> command{SelfPath(), RunningScene()};
  command.insert(command.end(), arguments.begin(), arguments.end());
  return command;
}

} // namespace shots

int main(int argc, char** argv)
{
  const auto& scenes = shots::Scenes();
  const auto scene = argc >= 2 ? scenes.find(argv[1]) : scenes.end();
  if (scene == scenes.end()) {
    std::fprintf(stderr, "usage: qorapp_shots <scene> <arguments>; scenes:");
    for (const auto& entry : scenes)
      std::fprintf(stderr, " %s", entry.first.c_str());
    std::fprintf(stderr, "\n");
    return 2;
  }
  // Must precede the entry, since SelfCommand passes this name to child processes.
  shots::RunningScene() = scene->first;
  return scene->second(argc - 1, argv + 1);
}
