// The software GL driver keeps some memory of the shader code it compiles past the end of the process (its
// code generator's allocations are never released while the context lives, and the tests keep one context
// for the whole run). Those are the driver's, not ours: the leak checker is told to leave them out, and
// still reports every leak of our own code.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\n"
           "leak:libLLVM\n"
           "leak:libgallium\n";
}
