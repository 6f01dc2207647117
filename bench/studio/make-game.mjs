// A large game for the studio's benchmark: IMAGES small PNG images, one object each, and
// INSTANCES instances of them spread over a scene several windows wide.
import { mkdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { deflateSync } from "node:zlib";

function crc32(bytes) {
  let crc = ~0;
  for (const byte of bytes) {
    crc ^= byte;
    for (let k = 0; k < 8; k++) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
  }
  return ~crc >>> 0;
}

function chunk(type, data) {
  const body = Buffer.concat([Buffer.from(type, "latin1"), data]);
  const out = Buffer.alloc(body.length + 8);
  out.writeUInt32BE(data.length, 0);
  body.copy(out, 4);
  out.writeUInt32BE(crc32(body), body.length + 4);
  return out;
}

// A size by size RGBA square of one colour with a darker border.
export function png(size, [r, g, b]) {
  const header = Buffer.alloc(13);
  header.writeUInt32BE(size, 0);
  header.writeUInt32BE(size, 4);
  header.set([8, 6, 0, 0, 0], 8);
  const rows = Buffer.alloc(size * (size * 4 + 1));
  for (let y = 0; y < size; y++)
    for (let x = 0; x < size; x++) {
      const edge = x === 0 || y === 0 || x === size - 1 || y === size - 1;
      rows.set([edge ? r >> 1 : r, edge ? g >> 1 : g, edge ? b >> 1 : b, 255], y * (size * 4 + 1) + 1 + x * 4);
    }
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk("IHDR", header),
    chunk("IDAT", deflateSync(rows)),
    chunk("IEND", Buffer.alloc(0)),
  ]);
}

export function makeGame(folder, { images = 300, instances = 5000 } = {}) {
  mkdirSync(join(folder, "images"), { recursive: true });
  let random = 12345;
  const next = (n) => ((random = (random * 1103515245 + 12345) & 0x7fffffff) % n);
  const imageList = [];
  const objects = [];
  for (let i = 0; i < images; i++) {
    const file = `images/i${i}.png`;
    writeFileSync(join(folder, file), png(16 + (i % 4) * 8, [next(256), next(256), next(256)]));
    imageList.push(`        <Image nom="i${i}" fichier="${file}" lissage="true" />`);
    objects.push(
      `                <Objet nom="O${i}">\n                    <Animations>\n                        <Animation typeNormal="true">\n` +
        `                            <Direction tempsEntre="1" boucle="false">\n                                <Sprites>\n` +
        `                                    <Sprite image="i${i}">\n                                        <Points />\n` +
        `                                        <PointOrigine nom="origine" X="0" Y="0" />\n` +
        `                                        <PointCentre nom="centre" X="0" Y="0" automatic="true" />\n` +
        `                                    </Sprite>\n                                </Sprites>\n                            </Direction>\n` +
        `                        </Animation>\n                    </Animations>\n                </Objet>`,
    );
  }
  const positions = [];
  for (let i = 0; i < instances; i++)
    positions.push(
      `                <Objet nom="O${next(images)}" x="${next(3200)}" y="${next(2400)}" direction="0" animation="0" plan="${next(10)}" layer="" />`,
    );
  writeFileSync(
    join(folder, "game.xml"),
    `<?xml version="1.0" encoding="ISO-8859-1" ?>\n<Game>\n    <OVVersion Major="1" Minor="0" Build="3143" Revision="15783" />\n` +
      `    <Info>\n        <Nom value="Large" />\n        <Auteur value="" />\n        <WindowW value="800" />\n        <WindowH value="600" />\n` +
      `        <Portable value="false" />\n        <Extensions />\n        <FPSmax value="60" />\n        <FPSmin value="10" />\n` +
      `        <verticalSync value="false" />\n    </Info>\n    <DossierImages />\n    <Images>\n${imageList.join("\n")}\n    </Images>\n` +
      `    <Objects />\n    <Scenes>\n        <Scene nom="Large" r="30" v="30" b="40" titre="Large">\n            <GroupesObjets />\n` +
      `            <Objets>\n${objects.join("\n")}\n            </Objets>\n            <Layers>\n                <Layer Name="" Visibility="true" />\n` +
      `            </Layers>\n            <Positions>\n${positions.join("\n")}\n            </Positions>\n            <Events />\n` +
      `        </Scene>\n    </Scenes>\n</Game>\n`,
    "latin1",
  );
}
