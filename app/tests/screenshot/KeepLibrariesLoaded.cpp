// Preloaded into the player by the screenshot test: libraries are never
// unloaded. The OpenGL driver unloads itself at exit, before LeakSanitizer
// looks for leaks; the pointers its data held are then gone with it, and what
// they pointed to would be reported as leaked.

extern "C" int dlclose(void* /*handle*/)
{
  return 0;
}
