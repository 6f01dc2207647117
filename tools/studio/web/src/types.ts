// The view of a game the server sends: the server reads the description, the page only shows it.

export interface Point { name: string; x: number; y: number }
export interface Sprite {
  image: string;
  origin: Point;
  centre: Point;
  automaticCentre: boolean;
  points: Point[];
}
export interface Direction { loop: boolean; time: number; sprites: Sprite[] }
export interface Animation { rotating: boolean; directionCount: number; directions: Direction[] }
export interface GameObject { name: string; animations: Animation[] }

// What the player draws of an instance in the first frame.
export interface Look {
  image: string;
  originX: number;
  originY: number;
  centreX: number;
  centreY: number;
  rotating: boolean;
  angle: number;
  animation: number;
  direction: number;
}
export interface Instance {
  object: string;
  x: number;
  y: number;
  plan: number;
  layer: string;
  animation: number;
  direction: number;
  look: Look | null;
}
export interface Layer { name: string; visible: boolean }
export interface Group { name: string; objects: string[] }
export interface Scene {
  name: string;
  title: string;
  colour: { r: number; v: number; b: number };
  layers: Layer[];
  groups: Group[];
  objects: GameObject[];
  instances: Instance[];
  events: SheetEvent[];
}

// A condition or an action as written: its parameters are the texts of the description.
export interface InstructionView {
  type: string;
  local: boolean;
  inverted: boolean;
  parameters: string[];
}
export interface Colour { r: number; v: number; b: number }
export type SheetEvent =
  | { kind: "standard"; type: string; conditions: InstructionView[]; actions: InstructionView[]; events: SheetEvent[] }
  | { kind: "comment" | "folderEnd"; type: string; colour: Colour; com1: string; com2: string }
  | { kind: "folder"; type: string; colour: Colour; com1: string; com2: string; events: SheetEvent[] }
  | { kind: "link"; type: string; scene: string; start: number; end: number }
  | { kind: "unknown"; type: string; xml: string };

export type ListName = "conditions" | "actions";

// The player's instruction table, as the checker's catalogue gives it.
export interface ParameterDescription { kind: string; name: string; optional: boolean }
export interface InstructionDescription {
  name: string;
  condition: boolean;
  family: string;
  parameters: ParameterDescription[];
  rule: string;
  sentence: string;
}
export interface FunctionDescription { names: string[]; arguments: ParameterDescription[]; rule: string }
export interface Catalogue {
  instructions: InstructionDescription[];
  valueFunctions: FunctionDescription[];
  objectFunctions: FunctionDescription[];
  keys: string[];
  mouseButtons: string[];
  axes: string[];
}
export interface ExpressionFinding { severity: "error" | "warning"; message: string; position: number | null }
export interface ImageEntry {
  name: string;
  file: string;
  smooth: boolean;
  width: number;
  height: number;
  uses: number;
}
export interface Loading {
  afficher: boolean;
  border: boolean;
  smooth: boolean;
  width: number;
  height: number;
  texteAfficher: boolean;
  texte: string;
  texteXPos: number;
  texteYPos: number;
  imageAfficher: boolean;
  image: string;
}
export interface GameSettings {
  name: string;
  author: string;
  windowWidth: number;
  windowHeight: number;
  maxFPS: number;
  minFPS: number;
  verticalSync: boolean;
  extensions: string[];
  loading: Loading;
}
export interface GameDocument {
  game: GameSettings;
  images: ImageEntry[];
  globalObjects: GameObject[];
  scenes: Scene[];
}

// Where a finding, or a link of the page, leads.
export interface Target {
  panel: "game" | "media" | "objects" | "scene" | "scenes" | "events";
  scene?: number;
  scope?: "scene" | "global";
  object?: number;
  instance?: number;
  image?: number;
  view?: string; // a scene's tab: "layout", "settings", "events"
  event?: number[]; // the path of an event: indices from the scene's list down its sub-events
  list?: ListName;
  index?: number;
  parameter?: number;
  find?: FindQuery;
}
// What the sheet's finder looks for.
export interface FindQuery {
  kind: "text" | "instruction" | "object" | "variable" | "timer" | "scene" | "file";
  text: string;
  scope: "scene" | "game";
}
export interface FindingView {
  severity: "error" | "warning";
  line: number;
  message: string;
  position: number | null;
  target: Target;
}
export interface Media { images: string[]; sounds: string[]; fonts: string[] }

export interface Status {
  revision: number;
  unsaved: boolean;
  canUndo: boolean;
  canRedo: boolean;
  changedOnDisk: boolean;
  folder: string;
}
export interface State extends Status {
  document: GameDocument;
  findings: FindingView[];
  media: Media;
  result?: { unchanged?: Unchanged[]; added?: [number, number] };
}
export interface Unchanged { scene: number; instruction: string; value: string; line: number }
