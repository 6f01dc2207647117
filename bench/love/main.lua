-- The scene of BM_SpriteDrawCalls (bench/SpriteFrameBench.cpp) drawn with LÖVE: `count` sprites of
-- one 32 x 32 texture, the odd ones moving by (30, 12) pixels a second, each drawn with
-- love.graphics.draw, one sixtieth of a second a frame, as fast as it goes.
--
--   love bench/love <count> <frames>
--   love bench/love pacing <seconds>      (frame pacing, see pacing.lua)
--
-- After a few frames to warm up, it times `frames` frames with the CPU clock of its main thread
-- (read through LuaJIT's FFI, as the benchmark reads its own) and prints one line:
--   love <count> <milliseconds a frame>
local threadSeconds = require("threadseconds")
local quitAsked = require("quit")

local warmUpFrames = 30
local frameSeconds = 1 / 60

function love.run()
    local arguments = love.arg.parseGameArguments(arg)
    if arguments[1] == "pacing" then
        return require("pacing")(tonumber(arguments[2]) or 10)
    end
    local count = tonumber(arguments[1]) or 1000
    local frames = tonumber(arguments[2]) or 300

    local pixels = love.image.newImageData(32, 32)
    pixels:mapPixel(function() return 200 / 255, 120 / 255, 40 / 255, 1 end)
    local image = love.graphics.newImage(pixels)
    local xs, ys = {}, {}
    for i = 0, count - 1 do
        xs[i] = (i * 37) % 760
        ys[i] = (i * 53) % 560
    end

    local frame = 0
    local started
    return function()
        if quitAsked() then
            return 1
        end
        if frame == warmUpFrames then
            started = threadSeconds()
        end
        love.graphics.origin()
        love.graphics.clear(0, 0, 0)
        for i = 0, count - 1 do
            if i % 2 == 1 then
                xs[i] = xs[i] + 30 * frameSeconds
                ys[i] = ys[i] + 12 * frameSeconds
            end
            love.graphics.draw(image, xs[i], ys[i])
        end
        love.graphics.present()
        frame = frame + 1
        if frame == warmUpFrames + frames then
            print(string.format("love %d %.4f", count, (threadSeconds() - started) / frames * 1e3))
            return 0
        end
    end
end
