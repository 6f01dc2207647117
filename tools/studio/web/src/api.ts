// The server's interface. Every request carries the run's token, which the address gave after
// "#": a header, never a cookie, so that no other page can make the browser send it.
import type { Catalogue, ExpressionFinding, State, Status } from "./types";

const token = decodeURIComponent(location.hash.replace(/^#/, ""));

export class RequestError extends Error {
  constructor(message: string, readonly field: string, readonly status: number) {
    super(message);
  }
}

async function request(path: string, init: RequestInit = {}): Promise<Response> {
  const headers = new Headers(init.headers);
  headers.set("X-Orvane-Token", token);
  const response = await fetch(path, { ...init, headers });
  if (!response.ok) {
    let message = `${response.status} ${response.statusText}`;
    let field = "";
    try {
      const body = await response.json();
      message = body.error ?? message;
      field = body.field ?? "";
    } catch {
      // not JSON: the status says enough
    }
    throw new RequestError(message, field, response.status);
  }
  return response;
}

function postJson(path: string, body: unknown = {}): Promise<Response> {
  return request(path, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify(body),
  });
}

async function post<T>(path: string, body: unknown = {}): Promise<T> {
  return (await postJson(path, body)).json();
}

export const api = {
  state: async (): Promise<State> => (await request("api/state")).json(),
  status: async (): Promise<Status> => (await request("api/status")).json(),
  act: (name: string, args: object): Promise<State> => post("api/action", { name, arguments: args }),
  undo: (): Promise<State> => post("api/undo"),
  redo: (): Promise<State> => post("api/redo"),
  save: (overwrite: boolean): Promise<{ saved?: boolean; conflict?: boolean; error?: string; state: State }> =>
    post("api/save", { overwrite }),
  reload: (): Promise<State> => post("api/reload"),
  file: async (path: string): Promise<Blob> =>
    (await request("api/file?path=" + encodeURIComponent(path))).blob(),
  importFile: async (name: string, kind: string, body: Blob): Promise<{ name: string }> =>
    (
      await request(`api/import?name=${encodeURIComponent(name)}&kind=${kind}`, { method: "POST", body })
    ).json(),
  firstFrame: async (scene: number): Promise<Blob> => (await postJson("api/first-frame", { scene })).blob(),
  catalogue: async (): Promise<Catalogue> => (await request("api/catalogue")).json(),
  copy: (args: object): Promise<{ text: string }> => post("api/copy", args),
  expression: (scene: number, text: string, kind: "number" | "text"): Promise<{ findings: ExpressionFinding[] }> =>
    post("api/expression", { scene, text, kind }),
  play: (scene: number, debug: boolean) => post("api/play", { scene, debug }),
  quit: () => post("api/quit"),
};
