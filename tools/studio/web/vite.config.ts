import { defineConfig } from "vite";

// The page is served by orvane-studio from its own folder: relative asset paths, no source maps.
export default defineConfig({
  base: "./",
  oxc: { jsx: { runtime: "automatic", importSource: "preact" } },
  build: { sourcemap: false, chunkSizeWarningLimit: 1000 },
});
