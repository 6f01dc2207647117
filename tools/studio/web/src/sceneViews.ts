// The views of one scene, one tab each. A view is a row here.
import type { FunctionComponent } from "preact";
import { SceneView } from "./SceneView";
import { SceneSettings } from "./SceneSettings";
import { EventSheet } from "./EventSheet";

export interface SceneViewEntry {
  id: string;
  label: string;
  component: FunctionComponent<{ sceneIndex: number }>;
}

export const sceneViews: SceneViewEntry[] = [
  { id: "layout", label: "Scene view", component: SceneView },
  { id: "settings", label: "Layers, groups and colour", component: SceneSettings },
  { id: "events", label: "Events", component: EventSheet },
];
