-- LÖVE's side of bench/event-logic: the workloads of bench/EventLogicBench.cpp written as a LÖVE
-- game would write them, in plain Lua run by LuaJIT, on the same scenes (the same generator, the
-- same sizes, positions and speeds).
--
--   love bench/love logic <workload> <count> <frames>
--
-- Workloads: movers, events, boxes, boxes-grid, pixels, pixels-grid (the collisions by a double
-- loop over the pairs, or through a uniform grid). It plays one frame to warm up, times `frames`
-- frames with its main thread's CPU clock, and prints one line:
--   logic <workload> <count> <milliseconds a frame> <checksum>
local ffi = require("ffi")
local threadSeconds = require("threadseconds")

local function sceneRandom()
    local seed = 1
    return function(below)
        seed = seed * 16807 % 2147483647
        return seed % below
    end
end

-- ---- movers: 20 events, each one action on every Mob (x and y kept as floats, as the player's are)

local function movers(count)
    local x, y = ffi.new("float[?]", count), ffi.new("float[?]", count)
    local vx, score = {}, {}
    for i = 0, count - 1 do
        x[i] = i * 37 % 800
        y[i] = i * 53 % 600
        vx[i] = i % 7 - 3
        score[i] = 0
    end
    local actions = {
        function() for i = 0, count - 1 do x[i] = x[i] + vx[i] end end,
        function() for i = 0, count - 1 do y[i] = y[i] * 0.99 + 3 end end,
        function() for i = 0, count - 1 do vx[i] = vx[i] * -0.9 + (400 - x[i]) / 1000 end end,
        function() for i = 0, count - 1 do score[i] = score[i] + 1 end end,
        function() for i = 0, count - 1 do x[i] = x[i] * 0.995 + score[i] / 100000 end end,
    }
    local frame = function()
        for e = 0, 19 do
            actions[e % 5 + 1]()
        end
    end
    local checksum = function()
        local sum = 0
        for i = 0, count - 1 do
            sum = sum + x[i] + y[i] + vx[i] + score[i]
        end
        return sum
    end
    return frame, checksum
end

-- ---- events: 500 events of 1 to 3 conditions, one action each

local function events(count)
    local variables = {}
    for v = 0, 19 do
        variables["v" .. v] = v
    end
    local objects = {}
    for o = 0, 9 do
        local instances = {}
        for k = 0, 2 do
            instances[k + 1] = { x = (o * 37 + k * 71) % 200 }
        end
        objects["O" .. o] = instances
    end
    local list = {}
    for e = 0, count - 1 do
        local event = { variable = "v" .. (e % 20), atLeast = e % 13, target = "v" .. (e * 3 % 20) }
        if e % 3 >= 1 then event.object = "O" .. (e % 10) end
        if e % 3 == 2 then event.other = "v" .. ((e + 7) % 20) end
        list[#list + 1] = event
    end
    local picked = {}
    local frame = function()
        for _, event in ipairs(list) do
            local holds = variables[event.variable] >= event.atLeast
            if holds and event.object then
                local n = 0
                for _, instance in ipairs(objects[event.object]) do
                    if instance.x < 100 then
                        n = n + 1
                        picked[n] = instance
                    end
                end
                holds = n > 0
            end
            if holds and event.other then
                holds = variables[event.other] < 1000000
            end
            if holds then
                variables[event.target] = variables[event.target] + 1
            end
        end
    end
    local checksum = function()
        local sum = 0
        for _, value in pairs(variables) do
            sum = sum + value
        end
        return sum
    end
    return frame, checksum
end

-- ---- collisions: N Bullets (8 x 8) and N Enemies (16 x 16), moving, over a square of side 100 sqrt(N)

local function collisionScene(count)
    local random = sceneRandom()
    local side = math.floor(100 * math.sqrt(count))
    local scene = { side = side, x = {}, y = {}, vx = {}, vy = {}, size = {}, n = 2 * count, count = count }
    for i = 1, 2 * count do
        scene.x[i] = random(side)
        scene.y[i] = random(side)
        scene.vx[i] = random(5) - 2
        scene.vy[i] = random(5) - 2
        scene.size[i] = i <= count and 8 or 16
    end
    return scene
end

local function move(scene)
    local side, x, y, vx, vy = scene.side, scene.x, scene.y, scene.vx, scene.vy
    for i = 1, scene.n do
        x[i] = (x[i] + vx[i] + side) % side
        y[i] = (y[i] + vy[i] + side) % side
    end
end

-- The boxes of a and b overlap.
local function boxes(scene, a, b)
    local x, y, size = scene.x, scene.y, scene.size
    return x[a] < x[b] + size[b] and x[b] < x[a] + size[a] and y[a] < y[b] + size[b] and y[b] < y[a] + size[a]
end

-- The player's pixel rule on opaque images: some whole point of the overlap is covered by a pixel
-- of each image, the first row and column of each image left out.
local opaque = {}
for i = 0, 255 do opaque[i] = 255 end
local function pixels(scene, a, b)
    if not boxes(scene, a, b) then return false end
    local x, y = scene.x, scene.y
    local left, right = math.max(x[a], x[b]), math.min(x[a] + scene.size[a], x[b] + scene.size[b])
    local top, bottom = math.max(y[a], y[b]), math.min(y[a] + scene.size[a], y[b] + scene.size[b])
    for px = left, right - 1 do
        for py = top, bottom - 1 do
            local ca, ra, cb, rb = px - x[a], py - y[a], px - x[b], py - y[b]
            if ca > 0 and ra > 0 and cb > 0 and rb > 0 and opaque[ra * 16 + ca] > 0 and opaque[rb * 16 + cb] > 0 then
                return true
            end
        end
    end
    return false
end

-- Calls found(a, b) for every overlapping pair by a double loop over the pairs.
local function pairLoop(scene, test, found)
    local count = scene.count
    for a = 1, count do
        for b = count + 1, 2 * count do
            if test(scene, a, b) then found(a, b) end
        end
    end
end

-- The same through a uniform grid of 32-pixel cells holding the Enemies.
local cellSize = 32
local function gridLoop(scene, test, found)
    local count, x, y, size = scene.count, scene.x, scene.y, scene.size
    local columns = math.floor(scene.side / cellSize) + 2
    local cells = {}
    for b = count + 1, 2 * count do
        for cx = math.floor(x[b] / cellSize), math.floor((x[b] + size[b] - 1) / cellSize) do
            for cy = math.floor(y[b] / cellSize), math.floor((y[b] + size[b] - 1) / cellSize) do
                local key = cy * columns + cx
                local cell = cells[key]
                if not cell then
                    cell = {}
                    cells[key] = cell
                end
                cell[#cell + 1] = b
            end
        end
    end
    local seen = {}
    for a = 1, count do
        for cx = math.floor(x[a] / cellSize), math.floor((x[a] + size[a] - 1) / cellSize) do
            for cy = math.floor(y[a] / cellSize), math.floor((y[a] + size[a] - 1) / cellSize) do
                local cell = cells[cy * columns + cx]
                if cell then
                    for _, b in ipairs(cell) do
                        if seen[b] ~= a then
                            seen[b] = a
                            if test(scene, a, b) then found(a, b) end
                        end
                    end
                end
            end
        end
    end
end

-- "CollisionNP" counts every colliding pair, "Collision" every Bullet colliding with something.
local function collisions(count, test, loop, byPair)
    local scene = collisionScene(count)
    local hits = 0
    local frame = function()
        move(scene)
        if byPair then
            loop(scene, test, function() hits = hits + 1 end)
        else
            local stamp = {}
            loop(scene, test, function(a)
                if not stamp[a] then
                    stamp[a] = true
                    hits = hits + 1
                end
            end)
        end
    end
    return frame, function() return hits end
end

local workloads = {
    movers = movers,
    events = events,
    boxes = function(count) return collisions(count, boxes, pairLoop, true) end,
    ["boxes-grid"] = function(count) return collisions(count, boxes, gridLoop, true) end,
    pixels = function(count) return collisions(count, pixels, pairLoop, false) end,
    ["pixels-grid"] = function(count) return collisions(count, pixels, gridLoop, false) end,
}

-- The main loop's one pass: the whole measurement, then the end of the game.
return function(workload, count, frames)
    return function()
        local frame, checksum = workloads[workload](count)
        frame()
        local started = threadSeconds()
        for _ = 1, frames do
            frame()
        end
        local spent = threadSeconds() - started
        print(string.format("logic %s %d %.6f %.17g", workload, count, spent / frames * 1e3, checksum()))
        return 0
    end
end
