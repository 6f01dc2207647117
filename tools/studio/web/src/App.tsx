// The studio's page: the toolbar, the parts of the game, the open part, and the checker's
// findings on the unsaved game.
import { useEffect, useState } from "preact/hooks";
import { api } from "./api";
import { commands, handleKey, runCommand, save } from "./commands";
import { store, useStore } from "./store";
import { GamePanel } from "./GamePanel";
import { MediaPanel } from "./MediaPanel";
import { ObjectsPanel } from "./ObjectsPanel";
import { ScenesPanel } from "./ScenesPanel";
import { sceneViews } from "./sceneViews";
import type { Target } from "./types";

function Toolbar() {
  const { state } = useStore();
  const [debug, setDebug] = useState(false);
  const sceneIndex = store.nav.scene ?? 0;
  const play = async () => {
    if (state!.unsaved) await save();
    if (store.state!.unsaved) return;
    try {
      await api.play(sceneIndex, debug);
      store.say(`Playing from scene ${state!.document.scenes[sceneIndex]?.name}: saving reloads it.`);
    } catch (error) {
      store.problem = { message: (error as Error).message, field: "" };
      store.changed();
    }
  };
  const button = (id: string) => {
    const command = commands.get(id)!;
    return (
      <button onClick={() => runCommand(id)} disabled={!command.enabled()} title={command.keys.join(", ")}>
        {command.label}
      </button>
    );
  };
  return (
    <header class="toolbar">
      <strong class="title">
        {state!.document.game.name || "Untitled game"}
        {state!.unsaved && <span class="unsaved" title="Unsaved changes" aria-label="Unsaved changes"> ●</span>}
      </strong>
      {button("undo")}
      {button("redo")}
      {button("save")}
      <button onClick={play} title="Saves, then plays from the scene being edited">Play</button>
      <label><input type="checkbox" checked={debug} onChange={() => setDebug(!debug)} /> debug</label>
      {button("quit")}
      <span class="notice" role="status">{store.problem ? "" : store.notice}</span>
      {store.problem && !store.problem.field && <span class="problem" role="alert">{store.problem.message}</span>}
    </header>
  );
}

function DiskChange() {
  const { state } = useStore();
  if (!state!.changedOnDisk) return null;
  return (
    <div class="banner" role="alert">
      game.xml changed on disk since the studio read it.
      <button onClick={() => runCommand("reload")}>Reload it</button>
      {state!.unsaved ? " (your changes stay in the history: Undo brings them back)" : ""}
    </div>
  );
}

function Navigation() {
  const { state, nav } = useStore();
  const item = (target: Target, label: string) => {
    const current = nav.panel === target.panel && (target.scene === undefined || nav.scene === target.scene);
    return (
      <li class={current ? "current" : ""}>
        <button class="link" onClick={() => store.go(target)}>{label}</button>
      </li>
    );
  };
  return (
    <nav class="navigation">
      <ul>
        {item({ panel: "game" }, "Game")}
        {item({ panel: "media" }, "Media")}
        {item({ panel: "objects", scope: "scene", scene: nav.scene ?? 0 }, "Objects")}
        {item({ panel: "scenes" }, "Scenes")}
      </ul>
      <ul class="scenes">
        {state!.document.scenes.map((scene, index) => item({ panel: "scene", scene: index }, scene.name || "(unnamed)"))}
      </ul>
    </nav>
  );
}

function ScenePage({ sceneIndex }: { sceneIndex: number }) {
  const { state, nav } = useStore();
  const [view, setView] = useState(nav.view ?? sceneViews[0].id);
  // A finding or a link may ask for one of the views.
  useEffect(() => {
    if (nav.view) setView(nav.view);
  }, [nav]);
  const scene = state!.document.scenes[sceneIndex];
  if (!scene) return <p>There is no scene {sceneIndex}.</p>;
  const Shown = (sceneViews.find((entry) => entry.id === view) ?? sceneViews[0]).component;
  return (
    <section class="panel scene-page">
      <div class="tabs" role="tablist">
        <h2>{scene.name}</h2>
        {sceneViews.map((entry) => (
          <button role="tab" aria-selected={entry.id === view} onClick={() => setView(entry.id)}>{entry.label}</button>
        ))}
      </div>
      <Shown sceneIndex={sceneIndex} />
    </section>
  );
}

function Findings() {
  const { state } = useStore();
  const findings = state!.findings;
  const errors = findings.filter((finding) => finding.severity === "error").length;
  return (
    <footer class="findings" aria-label="Checker findings">
      <h3>
        Checker: {errors} error{errors === 1 ? "" : "s"}, {findings.length - errors} warning
        {findings.length - errors === 1 ? "" : "s"}
      </h3>
      <ul>
        {findings.map((finding) => (
          <li class={finding.severity}>
            <button class="link" onClick={() => store.go(finding.target.panel === "events" ? { ...finding.target, panel: "scene", view: "events" } : finding.target)}>
              {finding.severity}: {finding.message}
            </button>
            {finding.line > 0 && <small> (game.xml line {finding.line})</small>}
          </li>
        ))}
      </ul>
    </footer>
  );
}

export function App() {
  const { state, nav } = useStore();
  useEffect(() => {
    void store.run(api.state());
    const onKey = (event: KeyboardEvent) => {
      const typing = (event.target as HTMLElement)?.matches?.("input, textarea, select");
      if (typing && !(event.ctrlKey || event.metaKey)) return;
      handleKey(event);
    };
    window.addEventListener("keydown", onKey);
    // The file on disk and the history are polled: a change there shows without a click.
    const poll = setInterval(async () => {
      const status = await api.status().catch(() => null);
      if (status && store.state && (status.changedOnDisk !== store.state.changedOnDisk || status.revision !== store.state.revision))
        await store.run(api.state());
    }, 1500);
    return () => {
      window.removeEventListener("keydown", onKey);
      clearInterval(poll);
    };
  }, []);
  if (!state) return <p class="loading">{store.problem ? store.problem.message : "Opening the game..."}</p>;
  let panel;
  if (nav.panel === "game") panel = <GamePanel />;
  else if (nav.panel === "media") panel = <MediaPanel />;
  else if (nav.panel === "objects") panel = <ObjectsPanel />;
  else if (nav.panel === "scenes") panel = <ScenesPanel />;
  else panel = <ScenePage sceneIndex={nav.scene ?? 0} />;
  return (
    <div class="studio">
      <Toolbar />
      <DiskChange />
      <div class="body">
        <Navigation />
        <main>{panel}</main>
      </div>
      <Findings />
    </div>
  );
}
