-- The CPU time of the main thread, read through LuaJIT's FFI, as the player's benchmarks read theirs.
local ffi = require("ffi")
ffi.cdef [[
typedef struct { long tv_sec; long tv_nsec; } bench_timespec;
int clock_gettime(int clock, bench_timespec* now);
]]
local CLOCK_THREAD_CPUTIME_ID = 3
local now = ffi.new("bench_timespec")

return function()
    ffi.C.clock_gettime(CLOCK_THREAD_CPUTIME_ID, now)
    return tonumber(now.tv_sec) + tonumber(now.tv_nsec) * 1e-9
end
