// Linked into every program of the sanitizer build (ZORB.EXE, the tools, the
// test binaries), so that a child process started by a test reports a finding
// the same way whatever environment the test hands it: a finding stops the
// program at once with SIGABRT, which no ZORB exit code can be mistaken for.
// The ASAN_OPTIONS and UBSAN_OPTIONS variables still override these.

extern "C" const char* __asan_default_options() {
  return "abort_on_error=1:detect_leaks=1:strict_string_checks=1:"
         "detect_stack_use_after_return=1:check_initialization_order=1";
}

extern "C" const char* __ubsan_default_options() {
  return "halt_on_error=1:abort_on_error=1:print_stacktrace=1";
}
