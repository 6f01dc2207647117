// The game's settings: name, author, window, frame rates, vertical sync, extensions and the
// loading screen, with a preview of the loading window.
import { useEffect, useRef } from "preact/hooks";
import { act, fieldProblem, useStore } from "./store";
import { CheckField, NumberField, TextField } from "./fields";
import { picture, loadedPictures } from "./images";
import type { Loading } from "./types";

const set = (field: string, value: unknown) => act("game.set", { field, value });

export function GamePanel() {
  const { state } = useStore();
  const game = state!.document.game;
  const loading = game.loading;
  return (
    <section class="panel">
      <h2>Game</h2>
      <div class="columns">
        <div>
          <TextField label="Name" value={game.name} problem={fieldProblem("value")} onChange={(value) => set("name", value)} />
          <TextField label="Author" value={game.author} onChange={(value) => set("author", value)} />
          <NumberField label="Window width" value={game.windowWidth} whole onChange={(value) => set("windowWidth", value)} />
          <NumberField label="Window height" value={game.windowHeight} whole onChange={(value) => set("windowHeight", value)} />
          <NumberField label="Frame rate limit" value={game.maxFPS} whole onChange={(value) => set("maxFPS", value)} />
          <NumberField label="Lowest frame rate (0: no cap)" value={game.minFPS} whole onChange={(value) => set("minFPS", value)} />
          <CheckField label="Vertical sync" value={game.verticalSync} onChange={(value) => set("verticalSync", value)} />
          <TextField
            label="Extensions (separated by commas)"
            value={game.extensions.join(", ")}
            onChange={(value) =>
              act("game.extensions", { names: value.split(",").map((name) => name.trim()).filter(Boolean) })
            }
          />
        </div>
        <div>
          <h3>Loading screen</h3>
          <CheckField label="Show the loading window" value={loading.afficher} onChange={(value) => set("loading.afficher", value)} />
          <CheckField label="Title bar" value={loading.border} onChange={(value) => set("loading.border", value)} />
          <NumberField label="Width" value={loading.width} whole onChange={(value) => set("loading.width", value)} />
          <NumberField label="Height" value={loading.height} whole onChange={(value) => set("loading.height", value)} />
          <CheckField label="Show the text" value={loading.texteAfficher} onChange={(value) => set("loading.texteAfficher", value)} />
          <TextField label="Text" value={loading.texte} onChange={(value) => set("loading.texte", value)} />
          <NumberField label="Text left" value={loading.texteXPos} whole onChange={(value) => set("loading.texteXPos", value)} />
          <NumberField label="Text top" value={loading.texteYPos} whole onChange={(value) => set("loading.texteYPos", value)} />
          <CheckField label="Show an image" value={loading.imageAfficher} onChange={(value) => set("loading.imageAfficher", value)} />
          <label class="field">
            <span>Image file</span>
            <select value={loading.image} onChange={(event) => set("loading.image", (event.target as HTMLSelectElement).value)}>
              <option value="">(none)</option>
              {state!.media.images.map((file) => (
                <option value={file}>{file}</option>
              ))}
            </select>
          </label>
          <CheckField label="Smooth the image" value={loading.smooth} onChange={(value) => set("loading.smooth", value)} />
          <LoadingPreview loading={loading} />
        </div>
      </div>
    </section>
  );
}

// The loading window as the player draws it: grey, the image at the corner, the text at size 30.
function LoadingPreview({ loading }: { loading: Loading }) {
  const canvas = useRef<HTMLCanvasElement>(null);
  const image = loading.imageAfficher && loading.image ? picture(loading.image) : null;
  useEffect(() => {
    const context = canvas.current!.getContext("2d")!;
    context.fillStyle = "rgb(100, 100, 100)";
    context.fillRect(0, 0, loading.width, loading.height);
    if (image) {
      context.imageSmoothingEnabled = loading.smooth;
      context.drawImage(image, 0, 0);
    }
    if (loading.texteAfficher) {
      context.fillStyle = "white";
      context.font = "30px 'DejaVu Sans', sans-serif";
      context.textBaseline = "top";
      context.fillText(loading.texte, loading.texteXPos, loading.texteYPos);
    }
  }, [loading, image, loadedPictures()]);
  return (
    <figure class="loading-preview">
      <canvas ref={canvas} width={loading.width} height={loading.height} aria-label="Loading screen preview" />
      <figcaption>{loading.afficher ? "Preview of the loading window" : "The loading window is hidden"}</figcaption>
    </figure>
  );
}
