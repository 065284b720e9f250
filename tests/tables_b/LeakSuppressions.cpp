// libcurl keeps a small per-handle list entry for its cookie engine that it never frees
// on a reused handle; the leak is inside the library. Only libcurl's own allocations are
// exempt.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libcurl.so\n";
}
