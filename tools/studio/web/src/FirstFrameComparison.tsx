// The runtime's own picture of the scene's first frame (orvane-run --shot 0 on the unsaved game)
// beside the studio's drawing of it, with how many pixels differ.
import { useEffect, useRef, useState } from "preact/hooks";
import { api } from "./api";
import { drawFirstFrame, imagesByName } from "./sceneDraw";
import { useStore } from "./store";
import { loadedPictures } from "./images";

// A pixel differs when a colour component is further apart than this: blending rounds by one or
// two levels between the graphics card's way and the browser's.
export const pixelTolerance = 8;

export function differingPixels(a: ImageData, b: ImageData): number {
  if (a.width !== b.width || a.height !== b.height) return a.width * a.height;
  let differing = 0;
  for (let i = 0; i < a.data.length; i += 4)
    if (
      Math.abs(a.data[i] - b.data[i]) > pixelTolerance ||
      Math.abs(a.data[i + 1] - b.data[i + 1]) > pixelTolerance ||
      Math.abs(a.data[i + 2] - b.data[i + 2]) > pixelTolerance
    )
      differing++;
  return differing;
}

export function FirstFrameComparison({ sceneIndex }: { sceneIndex: number }) {
  const { state } = useStore();
  const [player, setPlayer] = useState<string | null>(null);
  const [problem, setProblem] = useState("");
  const [differing, setDiffering] = useState<number | null>(null);
  const studioHolder = useRef<HTMLDivElement>(null);
  const revision = state!.revision;

  useEffect(() => {
    let current = true;
    setPlayer(null);
    setProblem("");
    api
      .firstFrame(sceneIndex)
      .then((blob) => current && setPlayer(URL.createObjectURL(blob)))
      .catch((error: Error) => current && setProblem(error.message));
    return () => {
      current = false;
    };
  }, [revision, sceneIndex]);

  useEffect(() => {
    const { game, images, scenes } = state!.document;
    const drawn = drawFirstFrame(scenes[sceneIndex], game.windowWidth, game.windowHeight, imagesByName(images));
    drawn.setAttribute("aria-label", "The studio's drawing of the first frame");
    studioHolder.current!.replaceChildren(drawn);
    if (!player) return;
    const image = new Image();
    image.onload = () => {
      const canvas = document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext("2d")!;
      context.drawImage(image, 0, 0);
      const theirs = context.getImageData(0, 0, canvas.width, canvas.height);
      const ours = drawn.getContext("2d")!.getImageData(0, 0, drawn.width, drawn.height);
      setDiffering(differingPixels(ours, theirs));
    };
    image.src = player;
  }, [player, revision, loadedPictures()]);

  return (
    <div class="first-frame">
      <h3>First frame</h3>
      <figure>
        <div ref={studioHolder} class="first-frame-studio" />
        <figcaption>The studio's drawing</figcaption>
      </figure>
      <figure>
        {player ? <img src={player} alt="The player's first frame" class="first-frame-player" /> : <p>{problem || "orvane-run is drawing it..."}</p>}
        <figcaption>orvane-run --shot 0</figcaption>
      </figure>
      {differing !== null && player && (
        <p class="first-frame-difference" data-differing={differing}>
          {differing === 0 ? "The two pictures agree." : `${differing} pixels differ by more than ${pixelTolerance} levels.`}
        </p>
      )}
    </div>
  );
}
