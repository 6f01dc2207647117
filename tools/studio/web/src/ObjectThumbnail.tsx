// An object's first sprite, small, for lists.
import { objectUrl } from "./images";
import { useStore } from "./store";
import type { GameObject } from "./types";

export function firstImageName(object: GameObject): string | null {
  for (const animation of object.animations)
    for (const direction of animation.directions) for (const sprite of direction.sprites) return sprite.image;
  return null;
}

export function ImageThumbnail({ file, size }: { file: string | null; size: number }) {
  const url = file ? objectUrl(file) : null;
  return (
    <span class="thumbnail" style={{ width: size, height: size }}>
      {url && <img src={url} alt="" style={{ maxWidth: size, maxHeight: size }} />}
    </span>
  );
}

export function ObjectThumbnail({ object, size }: { object: GameObject; size: number }) {
  const { state } = useStore();
  const name = firstImageName(object);
  const image = state!.document.images.find((candidate) => candidate.name === name);
  return <ImageThumbnail file={image?.file ?? null} size={size} />;
}
