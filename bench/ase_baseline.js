// The baseline of bench/palette_import.sh, with the npm package ase-utils:
//   node ase_baseline.js make N OUT.ase             N colours, RGB, CMYK, Lab and Gray in turn (encode)
//   node ase_baseline.js parse IN.ase PRESET OUT    decodes IN.ase, then writes PRESET's bytes to OUT once
const ase = require('ase-utils');
const fs = require('fs');

const [mode, a, b, c] = process.argv.slice(2);
if (mode === 'make') {
  const models = [
    (i) => ({model: 'RGB', color: [(i % 256) / 255, ((i >> 8) % 256) / 255, 0.5]}),
    (i) => ({model: 'CMYK', color: [(i % 100) / 100, 0.2, 0.4, 0.1]}),
    (i) => ({model: 'LAB', color: [(i % 100) / 100, (i % 200) - 100, 20]}),
    (i) => ({model: 'Gray', color: [(i % 101) / 100]}),
  ];
  const colors = [];
  for (let i = 0; i < Number(a); i++)
    colors.push({name: 'Colour ' + String(i).padStart(5, '0'), type: 'global', ...models[i % 4](i)});
  fs.writeFileSync(b, ase.encode({colors}));
} else {
  const palette = ase.decode(fs.readFileSync(a));
  if (palette.colors.length === 0) process.exit(1);
  fs.writeFileSync(c, fs.readFileSync(b));
}
