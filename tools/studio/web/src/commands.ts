// The page's commands: each one is a row here, and the toolbar, the keyboard and later views
// (the event sheets) all reach them through this table.
import { api } from "./api";
import { store } from "./store";
import type { State } from "./types";

export interface Command {
  label: string;
  keys: string[]; // "Ctrl+Z", "Ctrl+Shift+Z"
  enabled: () => boolean;
  run: () => void | Promise<unknown>;
}

export const commands = new Map<string, Command>();

export function registerCommand(id: string, command: Command) {
  commands.set(id, command);
}

export function runCommand(id: string) {
  const command = commands.get(id);
  if (command && command.enabled()) void command.run();
}

function keyName(event: KeyboardEvent): string {
  const parts = [];
  if (event.ctrlKey || event.metaKey) parts.push("Ctrl");
  if (event.shiftKey) parts.push("Shift");
  if (event.altKey) parts.push("Alt");
  parts.push(event.key.length === 1 ? event.key.toUpperCase() : event.key);
  return parts.join("+");
}

// The command a key press stands for, run; true when there was one.
export function handleKey(event: KeyboardEvent): boolean {
  const name = keyName(event);
  for (const command of commands.values())
    if (command.keys.includes(name)) {
      event.preventDefault();
      if (command.enabled()) void command.run();
      return true;
    }
  return false;
}

export async function save(overwrite = false) {
  const answer: { conflict?: boolean; error?: string; state: State } = await api
    .save(overwrite)
    .catch((error: Error) => ({ error: error.message, state: store.state! }));
  if (answer.state) store.state = answer.state;
  if (answer.conflict) {
    const replace = confirm(
      "game.xml changed on disk since the studio read it.\n\nOK: overwrite it with the studio's version.\n" +
        "Cancel: keep it, and reload it from the toolbar.",
    );
    if (replace) return save(true);
    store.say("Not saved: game.xml changed on disk.");
    return;
  }
  if (answer.error) store.problem = { message: answer.error, field: "" };
  else store.say("Saved.");
  store.changed();
}

registerCommand("undo", {
  label: "Undo",
  keys: ["Ctrl+Z"],
  enabled: () => !!store.state?.canUndo,
  run: () => store.run(api.undo()),
});
registerCommand("redo", {
  label: "Redo",
  keys: ["Ctrl+Shift+Z", "Ctrl+Y"],
  enabled: () => !!store.state?.canRedo,
  run: () => store.run(api.redo()),
});
registerCommand("save", { label: "Save", keys: ["Ctrl+S"], enabled: () => !!store.state, run: () => save() });
registerCommand("reload", {
  label: "Reload from disk",
  keys: [],
  enabled: () => !!store.state?.changedOnDisk,
  run: () => store.run(api.reload()),
});
registerCommand("quit", {
  label: "Quit",
  keys: [],
  enabled: () => true,
  run: async () => {
    if (store.state?.unsaved && !confirm("The game has unsaved changes. Quit without saving them?")) return;
    await api.quit().catch(() => undefined);
    quitting = true;
    document.body.textContent = "Orvane Studio has ended: this page can be closed.";
  },
});

let quitting = false;
// Leaving the page with unsaved work asks first.
window.addEventListener("beforeunload", (event) => {
  if (!quitting && store.state?.unsaved) {
    event.preventDefault();
    event.returnValue = "";
  }
});
