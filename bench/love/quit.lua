-- Takes the window's events, as every frame does; true when the window was asked to close.
return function()
    love.event.pump()
    for name in love.event.poll() do
        if name == "quit" then
            return true
        end
    end
    return false
end
