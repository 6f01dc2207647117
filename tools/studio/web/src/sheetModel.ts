// The sheet's events laid out as rows of known heights, so that only the rows in sight are drawn,
// and the places in it: an event by its path, a condition or an action by its event, list and index.
import type { ListName, SheetEvent } from "./types";

export const lineHeight = 22;
const padding = 6;

export type Path = number[];
export type Item =
  | { kind: "event"; path: Path }
  | { kind: "instruction"; path: Path; list: ListName; index: number };

export function itemKey(item: Item): string {
  return item.kind === "event" ? `e${item.path.join(".")}` : `i${item.path.join(".")}:${item.list}:${item.index}`;
}

export interface Row {
  event: SheetEvent;
  path: Path;
  depth: number;
  top: number;
  height: number;
}

export function subEvents(event: SheetEvent): SheetEvent[] | null {
  return event.kind === "standard" || event.kind === "folder" ? event.events : null;
}

function linesOf(event: SheetEvent): number {
  switch (event.kind) {
    case "standard":
      return Math.max(1, event.conditions.length, event.actions.length);
    case "comment":
      return event.com2 ? 2 : 1;
    default:
      return 1;
  }
}

export function layRows(events: SheetEvent[]): { rows: Row[]; height: number } {
  const rows: Row[] = [];
  let top = 0;
  const walk = (list: SheetEvent[], parent: Path, depth: number) =>
    list.forEach((event, index) => {
      const path = [...parent, index];
      const height = linesOf(event) * lineHeight + padding;
      rows.push({ event, path, depth, top, height });
      top += height;
      const children = subEvents(event);
      if (children) walk(children, path, depth + 1);
    });
  walk(events, [], 0);
  return { rows, height: top };
}

// The first row whose bottom is below `y`.
export function rowAt(rows: Row[], y: number): number {
  let low = 0;
  let high = rows.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (rows[middle].top + rows[middle].height <= y) low = middle + 1;
    else high = middle;
  }
  return low;
}

export function eventAt(events: SheetEvent[], path: Path): SheetEvent | undefined {
  let list: SheetEvent[] | null = events;
  let event: SheetEvent | undefined;
  for (const index of path) {
    event = list?.[index];
    if (!event) return undefined;
    list = subEvents(event);
  }
  return event;
}

export function samePath(a: Path, b: Path): boolean {
  return a.length === b.length && a.every((value, index) => value === b[index]);
}

// Whether `inner` is `outer` or lies inside it.
export function within(inner: Path, outer: Path): boolean {
  return inner.length >= outer.length && outer.every((value, index) => inner[index] === value);
}

export function comparePaths(a: Path, b: Path): number {
  for (let i = 0; i < Math.min(a.length, b.length); ++i) if (a[i] !== b[i]) return a[i] - b[i];
  return a.length - b.length;
}

// "3.1": an event's number as the sheet shows it, counted from 1.
export function pathLabel(path: Path): string {
  return path.map((index) => index + 1).join(".");
}
