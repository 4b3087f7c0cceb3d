// Writes brand.ase with the npm package ase-utils (encode): ungrouped colours, then a group
// "Brand". ase-utils' encode writes colour blocks only, so the group's start and end blocks are
// put around the encoded colour blocks here, and the block count made Adobe's (groups included).
//   npm install ase-utils && node make_brand_ase.js brand.ase
const ase = require('ase-utils');
const fs = require('fs');

const loose = [
  {name: 'Signal red', model: 'RGB', color: [204 / 255, 0, 0], type: 'global'},
  {name: 'Process yellow', model: 'CMYK', color: [0, 0, 1, 0], type: 'spot'},
  {name: 'Lab gray', model: 'LAB', color: [0.5, 0, 0], type: 'normal'},
  {name: 'Lab green', model: 'LAB', color: [0.5, -60, 40], type: 'normal'},
  {name: 'Gray 50%', model: 'Gray', color: [0.5], type: 'normal'},
];
const grouped = [
  {name: 'Logo blue', model: 'RGB', color: [0, 51 / 255, 153 / 255], type: 'global'},
  {name: 'Brand orange', model: 'CMYK', color: [0, 0.6, 1, 0], type: 'global'},
  {name: 'Café crème', model: 'RGB', color: [1, 253 / 255, 208 / 255], type: 'normal'},
];

const blocks = (colors) => ase.encode({colors}).subarray(12);  // past the header
const u16 = (v) => Buffer.from([v >> 8, v & 0xff]);
const u32 = (v) => Buffer.from([v >>> 24, (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff]);
const groupName = 'Brand';
const name = Buffer.concat([u16(groupName.length + 1), ...[...groupName].map((c) => u16(c.charCodeAt(0))), u16(0)]);

const file = ase.encode({colors: loose.concat(grouped)});
u32(loose.length + grouped.length + 2).copy(file, 8);
fs.writeFileSync(process.argv[2], Buffer.concat([
  file.subarray(0, 12), blocks(loose),
  u16(0xc001), u32(name.length), name, blocks(grouped), u16(0xc002), u32(0),
]));
