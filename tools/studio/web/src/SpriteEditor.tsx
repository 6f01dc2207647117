// A sprite's image, enlarged, with its origin, centre and named points; a click places the chosen
// point at that pixel. Beside it, the direction's sprites played in turn.
import { useEffect, useRef, useState } from "preact/hooks";
import { act, fieldProblem, useStore } from "./store";
import { CheckField, NumberField, TextField } from "./fields";
import { picture, loadedPictures } from "./images";
import type { Direction, ImageEntry, Sprite } from "./types";

type Address = Record<string, unknown>;

function imageOf(name: string, images: ImageEntry[]) {
  return images.find((image) => image.name === name);
}

function scaleFor(image: ImageEntry | undefined): number {
  if (!image?.width) return 4;
  return Math.max(1, Math.min(16, Math.floor(256 / Math.max(image.width, image.height))));
}

export function SpriteEditor({ address, sprite }: { address: Address; sprite: Sprite }) {
  const { state } = useStore();
  const canvas = useRef<HTMLCanvasElement>(null);
  // "origine", "centre" or the index of a named point.
  const [placing, setPlacing] = useState<string>("origine");
  const [newPoint, setNewPoint] = useState("");
  const image = imageOf(sprite.image, state!.document.images);
  const pixels = image ? picture(image.file) : null;
  const scale = scaleFor(image);
  const width = (image?.width || 32) * scale;
  const height = (image?.height || 32) * scale;

  useEffect(() => {
    const context = canvas.current!.getContext("2d")!;
    context.clearRect(0, 0, width, height);
    context.imageSmoothingEnabled = false;
    if (pixels) context.drawImage(pixels, 0, 0, width, height);
    const mark = (x: number, y: number, colour: string, label: string) => {
      const cx = (x + 0.5) * scale;
      const cy = (y + 0.5) * scale;
      context.strokeStyle = colour;
      context.lineWidth = 2;
      context.beginPath();
      context.moveTo(cx - 6, cy);
      context.lineTo(cx + 6, cy);
      context.moveTo(cx, cy - 6);
      context.lineTo(cx, cy + 6);
      context.stroke();
      context.fillStyle = colour;
      context.font = "11px sans-serif";
      context.fillText(label, cx + 5, cy - 5);
    };
    mark(sprite.origin.x, sprite.origin.y, "#f44", "origin");
    mark(sprite.centre.x, sprite.centre.y, "#4d4", sprite.automaticCentre ? "centre (auto)" : "centre");
    sprite.points.forEach((point) => mark(point.x, point.y, "#49f", point.name));
  }, [sprite, pixels, scale, loadedPictures()]);

  const place = (event: MouseEvent) => {
    const rect = canvas.current!.getBoundingClientRect();
    const x = Math.floor((event.clientX - rect.left) / scale);
    const y = Math.floor((event.clientY - rect.top) / scale);
    if (placing === "origine" || placing === "centre") void act("point.place", { ...address, which: placing, x, y });
    else void act("point.set", { ...address, point: Number(placing), x, y });
  };

  return (
    <div class="sprite-editor">
      <h3>Sprite: {sprite.image || "(no image)"}</h3>
      <label class="field">
        <span>Image</span>
        <select value={sprite.image} onChange={(event) => act("sprite.image", { ...address, image: (event.target as HTMLSelectElement).value })}>
          {!image && <option value={sprite.image}>{sprite.image || "(none)"}</option>}
          {state!.document.images.map((candidate) => (
            <option value={candidate.name}>{candidate.name}</option>
          ))}
        </select>
      </label>
      <div class="row" role="radiogroup" aria-label="A click places">
        <span>A click places:</span>
        {[["origine", "the origin"], ["centre", "the centre"], ...sprite.points.map((point, index) => [String(index), point.name])].map(
          ([value, label]) => (
            <label>
              <input type="radio" name="placing" checked={placing === value} onChange={() => setPlacing(value)} /> {label}
            </label>
          ),
        )}
      </div>
      <canvas
        ref={canvas}
        width={width}
        height={height}
        class="sprite-canvas"
        aria-label="Sprite image: click to place the point"
        onClick={place}
      />
      <p class="hint">
        Origin {sprite.origin.x}, {sprite.origin.y}; centre {sprite.centre.x}, {sprite.centre.y}
      </p>
      <CheckField
        label="Centre in the middle of the image"
        value={sprite.automaticCentre}
        onChange={(automatic) => act("point.automatic", { ...address, automatic })}
      />
      <h4>Named points</h4>
      {sprite.points.map((point, index) => (
        <div class="row">
          <TextField label="Point name" value={point.name} onChange={(name) => act("point.set", { ...address, point: index, name })} />
          <NumberField label="X" value={point.x} whole onChange={(x) => act("point.set", { ...address, point: index, x })} />
          <NumberField label="Y" value={point.y} whole onChange={(y) => act("point.set", { ...address, point: index, y })} />
          <button onClick={() => act("point.remove", { ...address, point: index })}>Delete</button>
        </div>
      ))}
      <div class="row">
        <TextField label="New point's name" value={newPoint} problem={fieldProblem("name")} onChange={setNewPoint} />
        <button
          disabled={!newPoint}
          onClick={() => act("point.add", { ...address, name: newPoint, x: 0, y: 0 }).then((next) => next && setNewPoint(""))}
        >
          Add point
        </button>
      </div>
    </div>
  );
}

// The direction's sprites in turn, each shown for the time between sprites; without a loop the
// last one stays.
export function AnimationPreview({ direction, rotating }: { direction: Direction; rotating: boolean }) {
  const { state } = useStore();
  const canvas = useRef<HTMLCanvasElement>(null);
  const images = state!.document.images;
  useEffect(() => {
    let frame = 0;
    const started = performance.now();
    const draw = (now: number) => {
      const context = canvas.current?.getContext("2d");
      if (!context) return;
      const count = direction.sprites.length;
      const elapsed = (now - started) / 1000;
      const step = direction.time > 0 ? Math.floor(elapsed / direction.time) : 0;
      const index = count === 0 ? -1 : direction.loop ? step % count : Math.min(step, count - 1);
      context.clearRect(0, 0, 160, 160);
      const sprite = direction.sprites[index];
      const image = sprite ? imageOf(sprite.image, images) : undefined;
      const pixels = image ? picture(image.file) : null;
      if (pixels && sprite) {
        context.save();
        context.translate(80, 80);
        if (rotating) context.rotate(elapsed);
        context.drawImage(pixels, -sprite.centre.x, -sprite.centre.y);
        context.restore();
      }
      frame = requestAnimationFrame(draw);
    };
    frame = requestAnimationFrame(draw);
    return () => cancelAnimationFrame(frame);
  }, [direction, rotating, images]);
  return (
    <figure class="preview">
      <canvas ref={canvas} width={160} height={160} aria-label="Animated preview" />
      <figcaption>Preview{rotating ? " (turning)" : ""}</figcaption>
    </figure>
  );
}
