// Drawing a scene's initial instances as the player draws its first frame: layer after layer in
// the list's order (hidden ones left out), within a layer by ascending z-order, equal z-orders in
// list order; each instance's sprite placed by its origin, turned about its centre when its
// animation rotates. The server tells each instance's look; this only places it.
import { picture } from "./images";
import type { ImageEntry, Instance, Scene } from "./types";

export function drawOrder(scene: Scene): number[] {
  const byPlan = scene.instances.map((_, index) => index);
  byPlan.sort((a, b) => scene.instances[a].plan - scene.instances[b].plan || a - b);
  const order: number[] = [];
  for (const layer of scene.layers)
    if (layer.visible) for (const index of byPlan) if (scene.instances[index].layer === layer.name) order.push(index);
  return order;
}

export type ImagesByName = Map<string, ImageEntry>;

export function imagesByName(images: ImageEntry[]): ImagesByName {
  const byName = new Map<string, ImageEntry>();
  for (const image of images) if (!byName.has(image.name)) byName.set(image.name, image);
  return byName;
}

// The rectangle the instance's unturned sprite covers, in scene pixels; a 32-pixel square for an
// instance the player draws nothing for, so that it can still be picked in the editor.
export interface Box { left: number; top: number; width: number; height: number }
export function boxOf(instance: Instance, x: number, y: number, images: ImagesByName): Box {
  const look = instance.look;
  const image = look ? images.get(look.image) : undefined;
  if (!look || !image || !image.width) return { left: x, top: y, width: 32, height: 32 };
  return { left: x - look.originX, top: y - look.originY, width: image.width, height: image.height };
}

// Draws the sprite; false when there is nothing to draw (yet).
export function drawInstance(
  context: CanvasRenderingContext2D,
  instance: Instance,
  x: number,
  y: number,
  images: ImagesByName,
): boolean {
  const look = instance.look;
  const image = look ? images.get(look.image) : undefined;
  const pixels = image ? picture(image.file) : null;
  if (!look || !image || !pixels) return false;
  context.imageSmoothingEnabled = image.smooth;
  const left = x - look.originX;
  const top = y - look.originY;
  if (!look.rotating) {
    context.drawImage(pixels, left, top);
    return true;
  }
  context.save();
  context.translate(left + look.centreX, top + look.centreY);
  context.rotate((look.angle * Math.PI) / 180);
  context.drawImage(pixels, -look.centreX, -look.centreY);
  context.restore();
  return true;
}

export function backgroundOf(scene: Scene): string {
  const { r, v, b } = scene.colour;
  const byte = (component: number) => component & 255;
  return `rgb(${byte(r)}, ${byte(v)}, ${byte(b)})`;
}

// The first frame alone, the window's size, as the player shows it before anything moves.
export function drawFirstFrame(scene: Scene, width: number, height: number, images: ImagesByName): HTMLCanvasElement {
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext("2d")!;
  context.fillStyle = backgroundOf(scene);
  context.fillRect(0, 0, width, height);
  for (const index of drawOrder(scene)) {
    const instance = scene.instances[index];
    drawInstance(context, instance, instance.x, instance.y, images);
  }
  return canvas;
}
