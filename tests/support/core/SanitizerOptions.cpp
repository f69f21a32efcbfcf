// The sanitizers read these when a test program starts; in a build without them they are unused.
extern "C" const char *__ubsan_default_options() {
  return "print_stacktrace=1";
}
