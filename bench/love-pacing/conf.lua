-- The window of the frame-pacing comparison: 640 x 480, frames not held back by the screen.
function love.conf(t)
    t.identity = "orvane-pacing-bench"
    t.window.title = "bench"
    t.window.width = 640
    t.window.height = 480
    t.window.vsync = 0
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
end
