// The game's pictures, fetched with the token (an image element cannot send it) and decoded
// once; whoever waits for one is told when it is there.
import { api } from "./api";
import { store } from "./store";

const pictures = new Map<string, HTMLImageElement | "loading" | "failed">();
let loaded = 0;

// Changes whenever another picture is ready: drawings that use them depend on it.
export function loadedPictures(): number {
  return loaded;
}

// Pictures arriving together are announced once a frame: each announcement redraws the views.
let announcing = false;
function announce() {
  if (announcing) return;
  announcing = true;
  requestAnimationFrame(() => {
    announcing = false;
    store.changed();
  });
}

export function picture(file: string): HTMLImageElement | null {
  const known = pictures.get(file);
  if (known instanceof HTMLImageElement) return known;
  if (!known) {
    pictures.set(file, "loading");
    api
      .file(file)
      .then((blob) => {
        const image = new Image();
        image.onload = () => {
          pictures.set(file, image);
          loaded++;
          announce();
        };
        image.onerror = () => pictures.set(file, "failed");
        image.src = URL.createObjectURL(blob);
      })
      .catch(() => pictures.set(file, "failed"));
  }
  return null;
}

// How many of these pictures are still on their way; each is asked for.
export function picturesPending(files: string[]): number {
  return files.filter((file) => !picture(file) && pictures.get(file) !== "failed").length;
}

export function objectUrl(file: string): string | null {
  return picture(file)?.src ?? null;
}
