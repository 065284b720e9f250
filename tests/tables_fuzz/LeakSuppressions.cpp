// libcurl keeps one small list entry per request that turns the cookie engine on and
// never frees it on a reused handle; the leak is inside the library, not in the game.
// Only allocations made by libcurl itself are exempt.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libcurl.so\n";
}
