// A scene's event sheet: its events as blocks, conditions beside actions, sub-events nested
// under their event. Only the rows in sight are drawn, so that a sheet of thousands of events
// opens and scrolls at once. Every change is one action of the server's table, undone as a whole.
import { useEffect, useMemo, useRef, useState } from "preact/hooks";
import { api } from "./api";
import { loadCatalogue } from "./catalogue";
import { EventEditor } from "./EventEditor";
import { EventRow, type RowHandlers } from "./EventRows";
import { findInEvents, type FoundPlace } from "./finder";
import { InstructionPicker } from "./InstructionPicker";
import { comparePaths, eventAt, itemKey, layRows, pathLabel, rowAt, samePath, subEvents, within, type Item, type Path } from "./sheetModel";
import { act, store, useStore } from "./store";
import type { FindQuery, FindingView, ListName } from "./types";

type Drop = { key: string; zone: string } | null;
let dragged: Item[] = [];

// The findings of the scene's events, by the key of what they are about.
function findingsOf(findings: FindingView[], scene: number): Map<string, FindingView[]> {
  const map = new Map<string, FindingView[]>();
  for (const finding of findings) {
    const target = finding.target;
    if (target.panel !== "events" || target.scene !== scene || !target.event) continue;
    let key = target.list !== undefined && target.index !== undefined
      ? itemKey({ kind: "instruction", path: target.event, list: target.list, index: target.index })
      : itemKey({ kind: "event", path: target.event });
    if (target.parameter !== undefined && target.list !== undefined) key += `:p${target.parameter}`;
    map.set(key, [...(map.get(key) ?? []), finding]);
  }
  return map;
}

function targetItem(target: { event?: number[]; list?: ListName; index?: number }): Item | null {
  if (!target.event) return null;
  if (target.list !== undefined && target.index !== undefined) return { kind: "instruction", path: target.event, list: target.list, index: target.index };
  return { kind: "event", path: target.event };
}

// What kind of XML the text holds, from its first element.
function pastedKind(text: string): "events" | "instructions" {
  const first = /<([A-Za-z_][\w.-]*)/.exec(text.replace(/<\?[^>]*\?>/g, ""))?.[1] ?? "";
  return /^(Condition|Conditions|Action|Actions)$/.test(first) ? "instructions" : "events";
}

function Finder({ query, setQuery, results, scene, onGo }: {
  query: FindQuery; setQuery: (query: FindQuery) => void; results: FoundPlace[]; scene: number; onGo: (place: FoundPlace) => void;
}) {
  const scenes = store.state!.document.scenes;
  return (
    <div class="finder">
      <input type="search" aria-label="Find in the events" placeholder="Find in the events" value={query.text}
        onInput={(event) => setQuery({ ...query, text: (event.target as HTMLInputElement).value })} />
      <select aria-label="Find what" value={query.kind} onChange={(event) => setQuery({ ...query, kind: (event.target as HTMLSelectElement).value as FindQuery["kind"] })}>
        <option value="text">text</option>
        <option value="instruction">instruction</option>
        <option value="object">uses of the object</option>
        <option value="variable">uses of the variable</option>
        <option value="timer">uses of the timer</option>
        <option value="scene">uses of the scene</option>
        <option value="file">uses of the file</option>
      </select>
      <select aria-label="Find where" value={query.scope} onChange={(event) => setQuery({ ...query, scope: (event.target as HTMLSelectElement).value as FindQuery["scope"] })}>
        <option value="scene">in this scene</option>
        <option value="game">in the whole game</option>
      </select>
      {query.text && (
        <div class="found" role="region" aria-label="Found">
          <strong>{results.length} found</strong>
          <ul>
            {results.slice(0, 200).map((place) => (
              <li>
                <button class="link" onClick={() => onGo(place)}>
                  {place.scene !== scene || query.scope === "game" ? `${scenes[place.scene]?.name} › ` : ""}event {pathLabel(place.path)}
                  {place.list ? ` › ${place.list === "conditions" ? "condition" : "action"} ${place.index! + 1}` : ""}: {place.text}
                </button>
              </li>
            ))}
          </ul>
        </div>
      )}
    </div>
  );
}

export function EventSheet({ sceneIndex }: { sceneIndex: number }) {
  const { state, nav } = useStore();
  const [ready, setReady] = useState(false);
  const [selection, setSelection] = useState<Item[]>([]);
  const [focus, setFocus] = useState<Item | null>(null);
  const [picker, setPicker] = useState<{ condition: boolean } | null>(null);
  const [pasting, setPasting] = useState<string | null>(null);
  const [query, setQuery] = useState<FindQuery>({ kind: "text", text: "", scope: "scene" });
  const [drop, setDrop] = useState<Drop>(null);
  const [scroll, setScroll] = useState({ top: 0, height: 600 });
  const body = useRef<HTMLDivElement>(null);
  const sheet = useRef<HTMLDivElement>(null);
  const handledNav = useRef<object | null>(null);
  useEffect(() => void loadCatalogue().then(() => setReady(true)), []);

  const scene = state!.document.scenes[sceneIndex];
  const events = scene.events;
  const { rows, height } = useMemo(() => layRows(events), [events]);
  const findings = useMemo(() => findingsOf(state!.findings, sceneIndex), [state!.findings, sceneIndex]);
  const results = useMemo(() => (ready ? findInEvents(state!.document, query, sceneIndex) : []), [state!.document, query, sceneIndex, ready]);
  const selected = useMemo(() => new Set(selection.map(itemKey)), [selection]);

  const choose = (items: Item[], focused: Item | null) => {
    setSelection(items);
    setFocus(focused);
  };
  const reveal = (path: Path) => {
    const row = rows.find((each) => samePath(each.path, path));
    const view = body.current;
    if (row && view && (row.top < view.scrollTop || row.top + row.height > view.scrollTop + view.clientHeight))
      view.scrollTop = Math.max(0, row.top - 40);
  };
  // A finding, a search or a link of another panel leads here.
  useEffect(() => {
    if (handledNav.current === nav || nav.panel !== "scene" || nav.scene !== sceneIndex) return;
    handledNav.current = nav;
    if (nav.find) setQuery(nav.find);
    const item = targetItem(nav);
    if (item) {
      choose([item], item);
      requestAnimationFrame(() => reveal(item.path));
    }
  });
  useEffect(() => {
    const view = body.current;
    if (!view) return;
    const measure = () => setScroll({ top: view.scrollTop, height: view.clientHeight });
    measure();
    let pending = 0;
    const onScroll = () => {
      if (!pending) pending = requestAnimationFrame(() => { pending = 0; measure(); });
    };
    view.addEventListener("scroll", onScroll);
    window.addEventListener("resize", measure);
    return () => {
      view.removeEventListener("scroll", onScroll);
      window.removeEventListener("resize", measure);
    };
  }, [ready]);

  const focusedEvent = focus ? eventAt(events, focus.path) : undefined;
  // The selected events but those inside another selected one, which go with it.
  const selectedPaths = selection.filter((item) => item.kind === "event").map((item) => item.path);
  const selectedEvents = selectedPaths
    .filter((path) => !selectedPaths.some((other) => other !== path && other.length < path.length && within(path, other)))
    .sort(comparePaths);
  const selectedInstructions = selection.filter((item): item is Extract<Item, { kind: "instruction" }> => item.kind === "instruction");
  const instructionArgs = (items = selectedInstructions) => items.map(({ path, list, index }) => ({ event: path, list, index }));

  // Where new events go: after the focused one, in its list; at the end without one.
  const insertionPoint = (): { parent: Path; at: number } =>
    focus ? { parent: focus.path.slice(0, -1), at: focus.path[focus.path.length - 1] + 1 } : { parent: [], at: -1 };
  const afterAdding = (parent: Path, at: number) => (next: typeof state) => {
    const added = (next?.result as { added?: number[] } | undefined)?.added;
    if (!added?.length) return;
    const item: Item = { kind: "event", path: [...parent, added[0]] };
    choose(added.map((index) => ({ kind: "event", path: [...parent, index] })), item);
    requestAnimationFrame(() => reveal(item.path));
    void at;
  };
  const addEvent = (kind: string, into = false) => {
    const { parent, at } = into && focus ? { parent: focus.path, at: -1 } : insertionPoint();
    void act("events.add", { scene: sceneIndex, parent, at, kind }).then(afterAdding(parent, at));
  };
  const canHoldInstructions = focusedEvent?.kind === "standard";
  const addInstruction = (type: string, condition: boolean) => {
    setPicker(null);
    if (!focus || !canHoldInstructions) return;
    const list: ListName = condition ? "conditions" : "actions";
    const at = focus.kind === "instruction" && focus.list === list ? focus.index + 1 : -1;
    void act("instructions.add", { scene: sceneIndex, event: focus.path, list, at, type }).then((next) => {
      const added = (next?.result as { added?: number[] } | undefined)?.added;
      if (added?.length) {
        const item: Item = { kind: "instruction", path: focus.path, list, index: added[0] };
        choose([item], item);
        requestAnimationFrame(() => (document.querySelector(".event-editor .parameter input, .event-editor .parameter select") as HTMLElement | null)?.focus());
      }
    });
  };
  const remove = () => {
    if (!selection.length) return;
    void act("events.remove", { scene: sceneIndex, events: selectedEvents, items: instructionArgs() }).then((next) => next && choose([], null));
  };
  const invert = () => {
    const conditions = selectedInstructions.filter((item) => item.list === "conditions");
    if (conditions.length) void act("instructions.invert", { scene: sceneIndex, items: instructionArgs(conditions) });
  };
  const copy = async (): Promise<boolean> => {
    if (!selection.length) return false;
    const args = selectedEvents.length ? { scene: sceneIndex, events: selectedEvents } : { scene: sceneIndex, items: instructionArgs() };
    try {
      const { text } = await api.copy(args);
      await navigator.clipboard.writeText(text);
      store.say(`Copied ${selectedEvents.length ? `${selectedEvents.length} event(s)` : `${selectedInstructions.length} condition(s) or action(s)`} as XML text.`);
      return true;
    } catch (error) {
      store.problem = { message: `Not copied: ${(error as Error).message}`, field: "" };
      store.changed();
      return false;
    }
  };
  const cut = async () => {
    if (await copy()) remove();
  };
  const paste = async (text: string) => {
    if (!text.trim()) return;
    if (pastedKind(text) === "instructions") {
      if (!focus || !canHoldInstructions) {
        store.problem = { message: "Select an event with conditions to paste conditions or actions into it.", field: "paste" };
        store.changed();
        return;
      }
      const list = focus.kind === "instruction" ? focus.list : /<Action/.test(text) ? "actions" : "conditions";
      const at = focus.kind === "instruction" ? focus.index + 1 : -1;
      const next = await act("instructions.add", { scene: sceneIndex, event: focus.path, list, at, xml: text });
      if (next) {
        const result = next.result as { added?: number[]; list?: ListName } | undefined;
        const items = (result?.added ?? []).map((index): Item => ({ kind: "instruction", path: focus.path, list: result?.list ?? list, index }));
        choose(items, items[0] ?? null);
        setPasting(null);
      }
      return;
    }
    const { parent, at } = insertionPoint();
    const next = await act("events.add", { scene: sceneIndex, parent, at, xml: text });
    if (next) {
      afterAdding(parent, at)(next);
      setPasting(null);
    }
  };

  // A drag that ends outside the sheet leaves no mark.
  useEffect(() => {
    const ended = () => {
      dragged = [];
      setDrop(null);
    };
    document.addEventListener("dragend", ended);
    return () => document.removeEventListener("dragend", ended);
  }, []);

  // The system clipboard's copy, cut and paste, while the sheet has the focus (not a field).
  useEffect(() => {
    const inSheet = () => {
      const active = document.activeElement as HTMLElement | null;
      return !!active && !!sheet.current?.contains(active) && !active.matches("input, textarea, select");
    };
    const onCopy = (event: ClipboardEvent) => {
      if (!inSheet() || !selection.length) return;
      event.preventDefault();
      void (event.type === "cut" ? cut() : copy());
    };
    const onPaste = (event: ClipboardEvent) => {
      if (!inSheet()) return;
      event.preventDefault();
      void paste(event.clipboardData?.getData("text/plain") ?? "");
    };
    document.addEventListener("copy", onCopy);
    document.addEventListener("cut", onCopy);
    document.addEventListener("paste", onPaste);
    return () => {
      document.removeEventListener("copy", onCopy);
      document.removeEventListener("cut", onCopy);
      document.removeEventListener("paste", onPaste);
    };
  });

  const onSelect = (item: Item, event: MouseEvent) => {
    event.stopPropagation();
    const key = itemKey(item);
    sheet.current?.focus({ preventScroll: true });
    if (event.ctrlKey || event.metaKey) {
      const next = selected.has(key) ? selection.filter((each) => itemKey(each) !== key) : [...selection, item];
      choose(next, item);
    } else if (event.shiftKey && focus?.kind === "event" && item.kind === "event") {
      const from = rows.findIndex((row) => samePath(row.path, focus.path));
      const to = rows.findIndex((row) => samePath(row.path, item.path));
      const [low, high] = from < to ? [from, to] : [to, from];
      choose(rows.slice(low, high + 1).map((row) => ({ kind: "event", path: row.path })), item);
    } else choose([item], item);
  };

  const zoneOf = (event: DragEvent, eventRow: boolean, holds: boolean) => {
    const box = (event.currentTarget as HTMLElement).getBoundingClientRect();
    const y = (event.clientY - box.top) / Math.max(1, box.height);
    if (!eventRow) return y < 0.5 ? "before" : "after";
    if (holds && y > 0.25 && y < 0.75) return "into";
    return y < 0.5 ? "before" : "after";
  };
  const handlers: RowHandlers = {
    selected,
    findings,
    drop,
    onSelect,
    onDragStart: (item, event) => {
      event.stopPropagation();
      const key = itemKey(item);
      dragged = selected.has(key) ? selection.filter((each) => each.kind === item.kind) : [item];
      event.dataTransfer?.setData("application/x-orvane-sheet", key);
      if (event.dataTransfer) event.dataTransfer.effectAllowed = "move";
    },
    onDragOver: (item, event, list) => {
      if (!dragged.length) return false;
      const movingEvents = dragged[0].kind === "event";
      if (movingEvents && (item.kind === "instruction" || list)) return false;
      event.preventDefault();
      if (list) setDrop({ key: itemKey(item), zone: "end" });
      else {
        const target = eventAt(events, item.path);
        setDrop({ key: itemKey(item), zone: zoneOf(event, item.kind === "event", !!target && !!subEvents(target)) });
      }
      return true;
    },
    onDrop: (item, event, list) => {
      if (!dragged.length) return false;
      const movingEvents = dragged[0].kind === "event";
      if (movingEvents && (item.kind === "instruction" || list)) return false;
      event.preventDefault();
      const moving = dragged;
      dragged = [];
      setDrop(null);
      const done = () => choose([], null);
      if (movingEvents) {
        const target = eventAt(events, item.path);
        const zone = zoneOf(event, true, !!target && !!subEvents(target));
        if (moving.some((each) => within(item.path, each.path))) return true;
        const last = item.path[item.path.length - 1];
        const destination = zone === "into" ? { parent: item.path, at: -1 } : { parent: item.path.slice(0, -1), at: zone === "before" ? last : last + 1 };
        void act("events.move", { scene: sceneIndex, events: moving.map((each) => each.path).sort(comparePaths), ...destination }).then(done);
        return true;
      }
      const items = instructionArgs(moving as Extract<Item, { kind: "instruction" }>[]);
      if (item.kind === "instruction") {
        const at = zoneOf(event, false, false) === "before" ? item.index : item.index + 1;
        void act("instructions.move", { scene: sceneIndex, items, event: item.path, list: item.list, at }).then(done);
      } else if (eventAt(events, item.path)?.kind === "standard") {
        const into = list ?? (moving[0] as Extract<Item, { kind: "instruction" }>).list;
        void act("instructions.move", { scene: sceneIndex, items, event: item.path, list: into, at: -1 }).then(done);
      }
      return true;
    },
  };

  const first = Math.max(0, rowAt(rows, scroll.top) - 5);
  const last = Math.min(rows.length, rowAt(rows, scroll.top + scroll.height) + 6);
  const shown = rows.slice(first, last);
  const holdsSubEvents = !!focusedEvent && !!subEvents(focusedEvent);
  const goTo = (place: FoundPlace) => {
    const item = targetItem({ event: place.path, list: place.list, index: place.index });
    if (place.scene !== sceneIndex) store.go({ panel: "scene", scene: place.scene, view: "events", event: place.path, list: place.list, index: place.index });
    else if (item) {
      choose([item], item);
      reveal(item.path);
    }
  };

  if (!ready) return <p class="loading">Reading the player's instructions...</p>;
  return (
    <div class="event-sheet" ref={sheet} tabIndex={0} aria-label="Event sheet"
      onKeyDown={(event) => {
        if ((event.target as HTMLElement).matches("input, textarea, select, .event-editor *")) return;
        const key = (event.ctrlKey || event.metaKey ? "Ctrl+" : "") + event.key.toLowerCase();
        // The clipboard's keys, also where the browser sends no copy or paste event without a selection.
        const keys: Record<string, () => unknown> = {
          delete: remove,
          backspace: remove,
          "Ctrl+c": copy,
          "Ctrl+x": cut,
          "Ctrl+v": () => navigator.clipboard.readText().then(paste, () => setPasting("")),
        };
        if (!keys[key]) return;
        event.preventDefault();
        event.stopPropagation();
        void keys[key]();
      }}>
      <div class="sheet-toolbar">
        <button onClick={() => addEvent("standard")}>Add event</button>
        <button disabled={!holdsSubEvents} onClick={() => addEvent("standard", true)}>Add sub-event</button>
        <button onClick={() => addEvent("comment")}>Add comment</button>
        <button onClick={() => addEvent("link")}>Add link</button>
        <button onClick={() => addEvent("folder")}>Add folder</button>
        <button disabled={!canHoldInstructions} onClick={() => setPicker({ condition: true })}>Add condition</button>
        <button disabled={!canHoldInstructions} onClick={() => setPicker({ condition: false })}>Add action</button>
        <button disabled={!selectedInstructions.some((item) => item.list === "conditions")} onClick={invert}>Invert</button>
        <button disabled={!selection.length} onClick={() => void copy()}>Copy</button>
        <button disabled={!selection.length} onClick={() => void cut()}>Cut</button>
        <button onClick={() => navigator.clipboard.readText().then(paste, () => setPasting(""))}>Paste</button>
        <button onClick={() => setPasting("")}>Paste XML…</button>
        <button disabled={!selection.length} onClick={remove}>Delete</button>
        <Finder query={query} setQuery={setQuery} results={results} scene={sceneIndex} onGo={goTo} />
      </div>
      <div class="sheet-area">
        <div class="sheet-body" ref={body} onClick={() => choose([], null)}>
          <div class="sheet-columns"><span>Conditions</span><span>Actions</span></div>
          <div class="sheet-rows" style={{ height: Math.max(height, 40) }}>
            {!rows.length && <p class="hint">No events yet: "Add event" makes the first one.</p>}
            {shown.map((row) => <EventRow key={itemKey({ kind: "event", path: row.path })} row={row} handlers={handlers} />)}
          </div>
        </div>
        <EventEditor scene={sceneIndex} focus={focus} findings={findings} onFind={(next) => setQuery(next)} />
      </div>
      {picker && <InstructionPicker condition={picker.condition} onChoose={(name) => addInstruction(name, picker.condition)} onClose={() => setPicker(null)} />}
      {pasting !== null && (
        <div class="picker-backdrop" onClick={() => setPasting(null)}>
          <div class="picker" role="dialog" aria-label="Paste XML" onClick={(event) => event.stopPropagation()}>
            <p class="hint">Events, conditions or actions as the game description writes them: &lt;Event&gt;, &lt;Condition&gt; or &lt;Action&gt; elements, or lists of them.</p>
            <textarea aria-label="XML to paste" rows={14} value={pasting} onInput={(event) => setPasting((event.target as HTMLTextAreaElement).value)} />
            {store.problem?.field === "paste" && <em class="problem" role="alert">{store.problem.message}</em>}
            <div class="row">
              <button onClick={() => void paste(pasting)}>Paste</button>
              <button onClick={() => setPasting(null)}>Cancel</button>
            </div>
          </div>
        </div>
      )}
    </div>
  );
}
