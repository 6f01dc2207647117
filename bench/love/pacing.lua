-- LÖVE's frames held to 60 a second by a deadline kept in Lua, as a game capped this way does: each
-- frame clears and shows the window, then sleeps until its deadline, one sixtieth of a second
-- after the previous one's (bench/FramePacingBench.cpp measures the player's frames the same way).
--
--   love bench/love pacing <seconds>
--
-- After a few frames to settle, it measures `seconds` of frames and prints one line:
--   love <frames> <mean interval, ms> <99th percentile's lateness, ms> <CPU share of the main thread>
local threadSeconds = require("threadseconds")
local quitAsked = require("quit")

local period = 1 / 60
local settleFrames = 10

-- The frame function of love.run, for `seconds` of measured frames.
return function(seconds)
    local deadline = love.timer.getTime() + period
    local frame, last, started, cpuStarted = 0, nil, nil, nil
    local intervals = {}
    return function()
        if quitAsked() then
            return 1
        end
        love.graphics.origin()
        love.graphics.clear(0, 0, 0)
        love.graphics.present()
        local now = love.timer.getTime()
        if now < deadline then
            love.timer.sleep(deadline - now)
        end
        deadline = deadline + period
        now = love.timer.getTime()
        frame = frame + 1
        if frame == settleFrames then
            started, cpuStarted = now, threadSeconds()
        elseif frame > settleFrames then
            intervals[#intervals + 1] = (now - last) * 1000
        end
        last = now
        if started and now - started >= seconds then
            local sum = 0
            for _, interval in ipairs(intervals) do
                sum = sum + interval
            end
            table.sort(intervals)
            local p99 = intervals[math.floor(0.99 * (#intervals - 1)) + 1]
            print(string.format("love %d %.4f %.4f %.4f", #intervals, sum / #intervals, p99 - period * 1000,
                (threadSeconds() - cpuStarted) / (now - started)))
            return 0
        end
    end
end
