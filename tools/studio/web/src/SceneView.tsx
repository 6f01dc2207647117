// The scene view: the initial instances drawn as the player draws the first frame, the window's
// frame, a grid; zoom and pan; pick by click or box, move by drag or arrow keys, place by dragging
// an object from the list. A drag moves the instances in the page only; the drop is one action.
import { useEffect, useMemo, useRef, useState } from "preact/hooks";
import { act, store, useStore } from "./store";
import { loadedPictures, picturesPending } from "./images";
import { backgroundOf, boxOf, drawInstance, drawOrder, imagesByName, type Box } from "./sceneDraw";
import { InstanceProperties } from "./InstanceProperties";
import { FirstFrameComparison } from "./FirstFrameComparison";
import { ObjectThumbnail } from "./ObjectThumbnail";
import type { Scene } from "./types";

interface Camera { x: number; y: number; zoom: number }
interface Drag {
  kind: "move" | "box" | "pan";
  startX: number; // screen pixels
  startY: number;
  x: number;
  y: number;
  camera: Camera;
}

const objectType = "application/x-orvane-object";

export function SceneView({ sceneIndex }: { sceneIndex: number }) {
  const { state } = useStore();
  const scene = state!.document.scenes[sceneIndex];
  const game = state!.document.game;
  const images = useMemo(() => imagesByName(state!.document.images), [state!.revision]);
  const order = useMemo(() => drawOrder(scene), [state!.revision, sceneIndex]);
  const [camera, setCamera] = useState<Camera>({ x: -40, y: -40, zoom: 1 });
  const [selection, setSelection] = useState<number[]>([]);
  const [grid, setGrid] = useState({ show: true, size: 16, snap: true });
  const [layer, setLayer] = useState(scene.layers[0]?.name ?? "");
  const [comparing, setComparing] = useState(false);
  const drag = useRef<Drag | null>(null);
  const [, setDragVersion] = useState(0);
  const holder = useRef<HTMLDivElement>(null);
  const sceneCanvas = useRef<HTMLCanvasElement>(null);
  const overlay = useRef<HTMLCanvasElement>(null);
  const [size, setSize] = useState({ width: 800, height: 600 });

  useEffect(() => setSelection((picked) => picked.filter((index) => index < scene.instances.length)), [
    state!.revision,
  ]);
  useEffect(() => {
    if (!scene.layers.some((candidate) => candidate.name === layer)) setLayer(scene.layers[0]?.name ?? "");
  }, [state!.revision, sceneIndex]);
  useEffect(() => {
    const target = store.nav.instance;
    if (store.nav.panel === "scene" && target !== undefined && target < scene.instances.length) {
      setSelection([target]);
      const instance = scene.instances[target];
      setCamera((current) => ({
        ...current,
        x: instance.x - size.width / 2 / current.zoom,
        y: instance.y - size.height / 2 / current.zoom,
      }));
    }
  }, [store.nav]);
  useEffect(() => {
    const element = holder.current!;
    const observer = new ResizeObserver(() =>
      setSize({ width: Math.max(100, element.clientWidth), height: Math.max(100, element.clientHeight) }),
    );
    observer.observe(element);
    return () => observer.disconnect();
  }, []);

  const toScene = (screenX: number, screenY: number) => ({
    x: camera.x + screenX / camera.zoom,
    y: camera.y + screenY / camera.zoom,
  });
  const snap = (value: number) => (grid.snap ? Math.round(value / grid.size) * grid.size : Math.round(value));
  const moving = drag.current?.kind === "move";
  // How far the dragged instances have gone, in scene pixels, snapped by the first one's place.
  const offset = () => {
    const current = drag.current;
    if (!current || current.kind !== "move" || selection.length === 0) return { dx: 0, dy: 0 };
    const first = scene.instances[selection[0]];
    const dx = (current.x - current.startX) / camera.zoom;
    const dy = (current.y - current.startY) / camera.zoom;
    return { dx: snap(first.x + dx) - first.x, dy: snap(first.y + dy) - first.y };
  };

  // The scene canvas: everything but what is being dragged, redrawn when its inputs change.
  useEffect(() => {
    const canvas = sceneCanvas.current!;
    const context = canvas.getContext("2d")!;
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.fillStyle = "#3a3a3a";
    context.fillRect(0, 0, canvas.width, canvas.height);
    context.setTransform(camera.zoom, 0, 0, camera.zoom, -camera.x * camera.zoom, -camera.y * camera.zoom);
    const view = { left: camera.x, top: camera.y, right: camera.x + size.width / camera.zoom, bottom: camera.y + size.height / camera.zoom };
    context.fillStyle = backgroundOf(scene);
    context.fillRect(view.left, view.top, view.right - view.left, view.bottom - view.top);
    const dragged = new Set(moving ? selection : []);
    for (const index of order) {
      if (dragged.has(index)) continue;
      const instance = scene.instances[index];
      const box = boxOf(instance, instance.x, instance.y, images);
      // Off the view: not drawn (a rotated sprite may reach half its diagonal further).
      const reach = Math.max(box.width, box.height);
      if (box.left > view.right + reach || box.top > view.bottom + reach || box.left + box.width < view.left - reach ||
        box.top + box.height < view.top - reach)
        continue;
      drawInstance(context, instance, instance.x, instance.y, images);
    }
    drawGrid(context, view, grid, camera.zoom);
    context.lineWidth = 2 / camera.zoom;
    context.strokeStyle = "rgba(255, 220, 0, 0.9)";
    context.strokeRect(0, 0, game.windowWidth, game.windowHeight);
  }, [state!.revision, loadedPictures(), camera, size, grid, moving, order]);

  // The overlay: the dragged instances, the selection and the box being drawn.
  useEffect(() => {
    const canvas = overlay.current!;
    const context = canvas.getContext("2d")!;
    context.setTransform(1, 0, 0, 1, 0, 0);
    context.clearRect(0, 0, canvas.width, canvas.height);
    context.setTransform(camera.zoom, 0, 0, camera.zoom, -camera.x * camera.zoom, -camera.y * camera.zoom);
    const { dx, dy } = offset();
    const picked = new Set(selection);
    if (moving)
      for (const index of order)
        if (picked.has(index)) {
          const instance = scene.instances[index];
          drawInstance(context, instance, instance.x + dx, instance.y + dy, images);
        }
    context.lineWidth = 1 / camera.zoom;
    for (const index of selection) {
      const instance = scene.instances[index];
      if (!instance) continue;
      const box = boxOf(instance, instance.x + dx, instance.y + dy, images);
      context.strokeStyle = "#4af";
      context.strokeRect(box.left, box.top, box.width, box.height);
    }
    for (const instance of scene.instances)
      if (!instance.look || !images.get(instance.look.image)?.width) {
        const box = boxOf(instance, instance.x, instance.y, images);
        context.setLineDash([4 / camera.zoom, 4 / camera.zoom]);
        context.strokeStyle = "#f66";
        context.strokeRect(box.left, box.top, box.width, box.height);
        context.setLineDash([]);
      }
    const current = drag.current;
    if (current?.kind === "box") {
      const a = toScene(current.startX, current.startY);
      const b = toScene(current.x, current.y);
      context.strokeStyle = "#4af";
      context.strokeRect(a.x, a.y, b.x - a.x, b.y - a.y);
    }
  });

  const pick = (screenX: number, screenY: number): number | null => {
    const point = toScene(screenX, screenY);
    const candidates = [...order].reverse();
    const drawn = new Set(order);
    for (const index of scene.instances.keys()) if (!drawn.has(index)) candidates.push(index);
    for (const index of candidates) {
      const instance = scene.instances[index];
      const box = boxOf(instance, instance.x, instance.y, images);
      if (point.x >= box.left && point.x < box.left + box.width && point.y >= box.top && point.y < box.top + box.height)
        return index;
    }
    return null;
  };

  const local = (event: MouseEvent) => {
    const rect = overlay.current!.getBoundingClientRect();
    return { x: event.clientX - rect.left, y: event.clientY - rect.top };
  };

  const onMouseDown = (event: MouseEvent) => {
    holder.current!.focus();
    const at = local(event);
    const base = { startX: at.x, startY: at.y, x: at.x, y: at.y, camera };
    if (event.button === 1 || event.button === 2 || event.altKey) {
      drag.current = { kind: "pan", ...base };
      return;
    }
    const hit = pick(at.x, at.y);
    if (hit === null) {
      if (!event.shiftKey) setSelection([]);
      drag.current = { kind: "box", ...base };
      return;
    }
    if (event.shiftKey) {
      setSelection(selection.includes(hit) ? selection.filter((index) => index !== hit) : [...selection, hit]);
      return;
    }
    if (!selection.includes(hit)) setSelection([hit]);
    drag.current = { kind: "move", ...base };
  };

  const onMouseMove = (event: MouseEvent) => {
    const current = drag.current;
    if (!current) return;
    const at = local(event);
    current.x = at.x;
    current.y = at.y;
    if (current.kind === "pan")
      setCamera({
        ...current.camera,
        x: current.camera.x - (at.x - current.startX) / camera.zoom,
        y: current.camera.y - (at.y - current.startY) / camera.zoom,
      });
    setDragVersion((version) => version + 1);
  };

  const onMouseUp = () => {
    const current = drag.current;
    if (!current) return;
    if (current.kind === "move") {
      const { dx, dy } = offset();
      if (dx || dy) moveSelection(dx, dy);
    } else if (current.kind === "box") {
      const a = toScene(current.startX, current.startY);
      const b = toScene(current.x, current.y);
      const area: Box = { left: Math.min(a.x, b.x), top: Math.min(a.y, b.y), width: Math.abs(b.x - a.x), height: Math.abs(b.y - a.y) };
      if (area.width > 2 || area.height > 2) {
        const inside = scene.instances
          .map((instance, index) => ({ index, box: boxOf(instance, instance.x, instance.y, images) }))
          .filter(({ box }) => box.left < area.left + area.width && box.left + box.width > area.left &&
            box.top < area.top + area.height && box.top + box.height > area.top)
          .map(({ index }) => index);
        setSelection([...new Set([...selection, ...inside])]);
      }
    }
    drag.current = null;
    setDragVersion((version) => version + 1);
  };

  const moveSelection = (dx: number, dy: number) => {
    void act("instances.set", {
      scene: sceneIndex,
      changes: selection.map((index) => ({
        index,
        x: scene.instances[index].x + dx,
        y: scene.instances[index].y + dy,
      })),
    });
  };

  const onWheel = (event: WheelEvent) => {
    event.preventDefault();
    const at = local(event);
    const before = toScene(at.x, at.y);
    const zoom = Math.min(16, Math.max(0.125, camera.zoom * (event.deltaY < 0 ? 1.25 : 0.8)));
    setCamera({ zoom, x: before.x - at.x / zoom, y: before.y - at.y / zoom });
  };

  const onKeyDown = (event: KeyboardEvent) => {
    const step = event.shiftKey ? grid.size : 1;
    const arrows: Record<string, [number, number]> = {
      ArrowLeft: [-step, 0], ArrowRight: [step, 0], ArrowUp: [0, -step], ArrowDown: [0, step],
    };
    if (arrows[event.key] && selection.length) {
      event.preventDefault();
      moveSelection(...arrows[event.key]);
    } else if ((event.key === "Delete" || event.key === "Backspace") && selection.length) {
      event.preventDefault();
      void act("instances.remove", { scene: sceneIndex, indices: selection }).then(() => setSelection([]));
    } else if (event.key.toLowerCase() === "d" && (event.ctrlKey || event.metaKey) && selection.length) {
      event.preventDefault();
      void act("instances.duplicate", { scene: sceneIndex, indices: selection, dx: grid.size, dy: grid.size }).then(
        (next) => next?.result?.added && setSelection(range(next.result.added[0], next.result.added[1])),
      );
    } else if (event.key.toLowerCase() === "a" && (event.ctrlKey || event.metaKey)) {
      event.preventDefault();
      setSelection(scene.instances.map((_, index) => index));
    } else if (event.key === "Escape") setSelection([]);
  };

  const onDrop = (event: DragEvent) => {
    const object = event.dataTransfer?.getData(objectType);
    if (!object) return;
    event.preventDefault();
    const at = toScene(local(event).x, local(event).y);
    void act("instances.add", {
      scene: sceneIndex,
      positions: [{ object, x: snap(at.x), y: snap(at.y), layer }],
    }).then((next) => next?.result?.added && setSelection([next.result.added[0]]));
  };

  // How many of the scene's pictures are still on their way: the canvas is complete at 0.
  const pending = useMemo(() => {
    const files = new Set<string>();
    for (const instance of scene.instances) {
      const image = instance.look ? images.get(instance.look.image) : undefined;
      if (image) files.add(image.file);
    }
    return picturesPending([...files]);
  }, [state!.revision, loadedPictures()]);
  const objects = [...scene.objects.map((o) => ({ ...o, global: false })), ...state!.document.globalObjects.map((o) => ({ ...o, global: true }))];
  return (
    <div class="scene-view">
      <div class="object-list" aria-label="Objects to place">
        <h3>Objects</h3>
        {objects.length === 0 && <p class="hint">Make objects in the Objects panel, then drag them onto the scene.</p>}
        {objects.map((object) => (
          <div
            class="draggable-object"
            draggable
            data-object={object.name}
            onDragStart={(event) => event.dataTransfer!.setData(objectType, object.name)}
          >
            <ObjectThumbnail object={object} size={32} />
            <span>{object.name}</span>
            {object.global && <small> (global)</small>}
          </div>
        ))}
      </div>
      <div class="scene-main">
        <div class="scene-toolbar">
          <label>
            Layer for new instances{" "}
            <select value={layer} onChange={(event) => setLayer((event.target as HTMLSelectElement).value)} aria-label="Layer for new instances">
              {scene.layers.map((candidate) => (
                <option value={candidate.name}>{candidate.name || "(base layer)"}</option>
              ))}
            </select>
          </label>
          <label><input type="checkbox" checked={grid.show} onChange={() => setGrid({ ...grid, show: !grid.show })} /> Grid</label>
          <label><input type="checkbox" checked={grid.snap} onChange={() => setGrid({ ...grid, snap: !grid.snap })} /> Snap</label>
          <label>
            Size{" "}
            <input type="number" min={2} max={512} value={grid.size} style="width: 4em"
              onChange={(event) => setGrid({ ...grid, size: Math.max(2, Number((event.target as HTMLInputElement).value) || 16) })} />
          </label>
          <button onClick={() => setCamera({ ...camera, zoom: Math.min(16, camera.zoom * 1.25) })}>Zoom in</button>
          <button onClick={() => setCamera({ ...camera, zoom: Math.max(0.125, camera.zoom * 0.8) })}>Zoom out</button>
          <button onClick={() => setCamera({ x: -40, y: -40, zoom: 1 })}>Reset view</button>
          <span class="zoom">{Math.round(camera.zoom * 100)}%</span>
          <button onClick={() => setComparing(!comparing)} aria-pressed={comparing}>First frame in the player</button>
        </div>
        <div class="scene-area">
          <div
            class="canvas-holder"
            ref={holder}
            tabIndex={0}
            data-pending-pictures={pending}
            aria-label="Scene view"
            onKeyDown={onKeyDown}
            onDragOver={(event) => event.dataTransfer?.types.includes(objectType) && event.preventDefault()}
            onDrop={onDrop}
          >
            <canvas ref={sceneCanvas} width={size.width} height={size.height} class="scene-canvas" />
            <canvas
              ref={overlay}
              width={size.width}
              height={size.height}
              class="overlay-canvas"
              data-scene={scene.name}
              onMouseDown={onMouseDown}
              onMouseMove={onMouseMove}
              onMouseUp={onMouseUp}
              onMouseLeave={onMouseUp}
              onWheel={onWheel}
              onContextMenu={(event) => event.preventDefault()}
            />
          </div>
          {comparing && <FirstFrameComparison sceneIndex={sceneIndex} />}
        </div>
      </div>
      <InstanceProperties scene={scene} sceneIndex={sceneIndex} selection={selection} />
    </div>
  );
}

function range(from: number, to: number): number[] {
  return Array.from({ length: to - from }, (_, index) => from + index);
}

function drawGrid(
  context: CanvasRenderingContext2D,
  view: { left: number; top: number; right: number; bottom: number },
  grid: { show: boolean; size: number },
  zoom: number,
) {
  if (!grid.show || grid.size * zoom < 4) return;
  context.lineWidth = 1 / zoom;
  context.strokeStyle = "rgba(255, 255, 255, 0.12)";
  context.beginPath();
  for (let x = Math.floor(view.left / grid.size) * grid.size; x < view.right; x += grid.size) {
    context.moveTo(x, view.top);
    context.lineTo(x, view.bottom);
  }
  for (let y = Math.floor(view.top / grid.size) * grid.size; y < view.bottom; y += grid.size) {
    context.moveTo(view.left, y);
    context.lineTo(view.right, y);
  }
  context.stroke();
}

export type { Scene };
