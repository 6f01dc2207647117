// The game's images (thumbnails, smoothing, renamed with every reference, removed after listing
// them) and the sounds, musics and fonts of its folder. Files come in by drag and drop from the
// file manager or from a file chooser, copied into the folder.
import { useState } from "preact/hooks";
import { api } from "./api";
import { WhereUsed } from "./WhereUsed";
import { act, fieldProblem, store, useStore } from "./store";
import { CheckField, TextField } from "./fields";
import { ImageThumbnail } from "./ObjectThumbnail";
import type { GameDocument } from "./types";

function kindOf(file: File): string {
  if (file.type.startsWith("image/")) return "image";
  if (file.type.startsWith("audio/")) return "sound";
  if (/\.(ttf|otf)$/i.test(file.name) || file.type.startsWith("font/")) return "font";
  return /\.(png|jpe?g|bmp|tga|gif|psd|hdr|pic)$/i.test(file.name) ? "image" : "sound";
}

function imageNameFor(file: string, document: GameDocument): string {
  const stem = file.replace(/^.*\//, "").replace(/\.[^.]*$/, "") || "image";
  let name = stem;
  for (let n = 2; document.images.some((image) => image.name === name); n++) name = `${stem}${n}`;
  return name;
}

// Copies the files into the game's folder; images join the game's list at once.
export async function importFiles(files: FileList | File[]) {
  for (const file of Array.from(files)) {
    const kind = kindOf(file);
    try {
      const { name } = await api.importFile(file.name, kind, file);
      if (kind === "image") {
        await act("image.add", { name: imageNameFor(name, store.state!.document), file: name, smooth: true });
      } else await store.run(api.state());
      store.say(`Added ${name}.`);
    } catch (error) {
      store.problem = { message: `${file.name}: ${(error as Error).message}`, field: "import" };
      store.changed();
    }
  }
}

// Where the image is shown: "Ball, animation 0, direction 0, sprite 1".
function usesOf(name: string, document: GameDocument): string[] {
  const uses: string[] = [];
  const lists = [
    ...document.scenes.map((scene) => ({ owner: `scene ${scene.name}`, objects: scene.objects })),
    { owner: "global", objects: document.globalObjects },
  ];
  for (const { owner, objects } of lists)
    for (const object of objects)
      object.animations.forEach((animation, a) =>
        animation.directions.forEach((direction, d) =>
          direction.sprites.forEach((sprite, s) => {
            if (sprite.image === name) uses.push(`${object.name} (${owner}), animation ${a}, direction ${d}, sprite ${s}`);
          }),
        ),
      );
  return uses;
}

export function MediaPanel() {
  const { state, nav } = useStore();
  const document = state!.document;
  const [over, setOver] = useState(false);
  const unused = state!.media.images.filter((file) => !document.images.some((image) => image.file === file));
  const remove = (index: number) => {
    const image = document.images[index];
    const uses = usesOf(image.name, document);
    const question = uses.length
      ? `The image "${image.name}" is shown by:\n${uses.join("\n")}\n\nRemove it anyway? These sprites will show nothing.`
      : `Remove the image "${image.name}" from the game? (Its file stays in the folder.)`;
    if (confirm(question)) void act("image.remove", { image: index });
  };
  const play = async (file: string) => {
    const audio = new Audio(URL.createObjectURL(await api.file(file)));
    await audio.play();
  };
  return (
    <section
      class={"panel media" + (over ? " drop-target" : "")}
      onDragOver={(event) => {
        if (event.dataTransfer?.types.includes("Files")) {
          event.preventDefault();
          setOver(true);
        }
      }}
      onDragLeave={() => setOver(false)}
      onDrop={(event) => {
        event.preventDefault();
        setOver(false);
        if (event.dataTransfer?.files.length) void importFiles(event.dataTransfer.files);
      }}
    >
      <h2>Media</h2>
      <p class="hint">
        Drop images, sounds, musics and fonts here from the file manager, or{" "}
        <label class="button">
          choose files
          <input
            type="file"
            multiple
            hidden
            aria-label="Choose files to add"
            onChange={(event) => {
              const input = event.target as HTMLInputElement;
              if (input.files) void importFiles(input.files).then(() => (input.value = ""));
            }}
          />
        </label>
        : they are copied into the game's folder.
      </p>
      {fieldProblem("import") && <p class="problem" role="alert">{fieldProblem("import")}</p>}
      <h3>Images</h3>
      <table class="images">
        <thead>
          <tr><th></th><th>Name</th><th>File</th><th>Size</th><th>Smooth</th><th>Shown by</th><th></th></tr>
        </thead>
        <tbody>
          {document.images.map((image, index) => (
            <tr class={nav.panel === "media" && nav.image === index ? "current" : ""} data-image={image.name}>
              <td><ImageThumbnail file={image.file} size={40} /></td>
              <td>
                <TextField
                  label={`Name of image ${index}`}
                  value={image.name}
                  problem={nav.image === index ? fieldProblem("name") : ""}
                  onChange={(name) => {
                    store.go({ panel: "media", image: index });
                    void act("image.rename", { image: index, name });
                  }}
                />
              </td>
              <td>{image.file}</td>
              <td>{image.width ? `${image.width} × ${image.height}` : "unreadable"}</td>
              <td><CheckField label="Smooth" value={image.smooth} onChange={(smooth) => act("image.smooth", { image: index, smooth })} /></td>
              <td>{image.uses} sprite{image.uses === 1 ? "" : "s"}</td>
              <td><button onClick={() => remove(index)}>Remove</button></td>
            </tr>
          ))}
        </tbody>
      </table>
      {unused.length > 0 && (
        <p>
          Files of the folder that the game does not list yet:{" "}
          {unused.map((file) => (
            <button class="link" onClick={() => act("image.add", { name: imageNameFor(file, document), file, smooth: true })}>
              + {file}
            </button>
          ))}
        </p>
      )}
      <h3>Sounds and musics</h3>
      <ul class="files">
        {state!.media.sounds.map((file) => (
          <li>
            <button onClick={() => void play(file)} aria-label={`Play ${file}`}>▶</button> {file} <WhereUsed kind="file" name={file} />
          </li>
        ))}
        {state!.media.sounds.length === 0 && <li class="hint">none</li>}
      </ul>
      <h3>Fonts</h3>
      <ul class="files">
        {state!.media.fonts.map((file) => <li>{file} <WhereUsed kind="file" name={file} /></li>)}
        {state!.media.fonts.length === 0 && <li class="hint">none</li>}
      </ul>
    </section>
  );
}
