-- The window of the sprite and frame-pacing comparisons: 800 x 600, frames not held back by the screen.
function love.conf(t)
    t.identity = "orvane-sprite-bench"
    t.window.title = "bench"
    t.window.width = 800
    t.window.height = 600
    t.window.vsync = 0
    t.modules.audio = false
    t.modules.sound = false
    t.modules.joystick = false
    t.modules.physics = false
end
