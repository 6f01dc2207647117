// The page's one state: the server's view of the game, where the author is, and what the page
// says. Components read it and never keep copies; every change of the game goes through act().
import { useEffect, useState } from "preact/hooks";
import { api, RequestError } from "./api";
import type { State, Target } from "./types";

export interface Problem { message: string; field: string }

class Store {
  state: State | null = null;
  // A game opens on its first scene.
  nav: Target = { panel: "scene", scene: 0 };
  problem: Problem | null = null;
  notice = "";
  busy = false;
  private listeners = new Set<() => void>();

  subscribe(listener: () => void) {
    this.listeners.add(listener);
    return () => this.listeners.delete(listener);
  }

  changed() {
    for (const listener of this.listeners) listener();
  }

  go(target: Target) {
    this.nav = target;
    this.changed();
  }

  say(notice: string) {
    this.notice = notice;
    this.problem = null;
    this.changed();
  }

  // Takes the server's answer as the new state; a refusal is shown at its field.
  async run(pending: Promise<State>): Promise<State | null> {
    this.busy = true;
    try {
      this.state = await pending;
      this.problem = null;
      return this.state;
    } catch (error) {
      const refused = error as RequestError;
      this.problem = { message: refused.message, field: refused.field ?? "" };
      return null;
    } finally {
      this.busy = false;
      this.changed();
    }
  }
}

export const store = new Store();

export function act(name: string, args: object = {}): Promise<State | null> {
  return store.run(api.act(name, args));
}

// Re-renders the component whenever the store changes.
export function useStore(): Store {
  const [, setVersion] = useState(0);
  useEffect(() => store.subscribe(() => setVersion((version) => version + 1)), []);
  return store;
}

// The problem, when it is about that field.
export function fieldProblem(field: string): string {
  return store.problem && store.problem.field === field ? store.problem.message : "";
}
