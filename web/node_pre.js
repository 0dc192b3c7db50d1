// Under node: the wasm file is read from beside this script, so node's fetch stays
// free for the game's own HTTP (emscripten would otherwise fetch the .wasm with it).
Module['wasmBinary'] = require('fs').readFileSync(require('path').join(__dirname, 'velvet-rose.wasm'));
