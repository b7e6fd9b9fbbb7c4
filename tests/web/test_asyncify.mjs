// The functions the page leaves out of Asyncify are named exactly: every name of the list
// (src/web/CMakeLists.txt) is a function of the checked page's program (whose name section
// keeps them), a trailing '*' stands only for the functions of one class or type, and no
// name begins with a wildcard that would match any function mentioning a word.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { check, run, site } from './lib.mjs';

// The function names of a wasm module's name section.
function functionNames(bytes) {
  const names = [];
  const module = new WebAssembly.Module(bytes);
  for (const section of WebAssembly.Module.customSections(module, 'name')) {
    const data = new Uint8Array(section);
    let at = 0;
    const uint = function () {
      let value = 0, shift = 0, byte;
      do { byte = data[at++]; value += (byte & 0x7f) * 2 ** shift; shift += 7; } while (byte & 0x80);
      return value;
    };
    while (at < data.length) {
      const id = data[at++];
      const size = uint();
      const end = at + size;
      if (id === 1) {
        for (let count = uint(); count > 0; count--) {
          uint();
          const length = uint();
          names.push(new TextDecoder().decode(data.subarray(at, at + length)));
          at += length;
        }
      }
      at = end;
    }
  }
  return names;
}

await run({
  'the functions left out of Asyncify are named exactly': async function () {
    const list = readFileSync(join(site, '..', 'src', 'web', 'asyncify_remove.txt'), 'utf8')
      .split('\n').filter(function (line) { return line.length > 0; });
    const names = functionNames(readFileSync(join(site, 'vestmoor_web.wasm')));
    check(names.length > 500, 'the checked page has no function names (' + names.length + ')');
    check(list.length > 0, 'the list is empty');
    for (const entry of list) {
      check(!entry.startsWith('*'), 'the name "' + entry + '" begins with a wildcard');
      check(!entry.endsWith('*') || entry.endsWith('::*') || entry.endsWith('>*'),
        'the name "' + entry + '" ends in a wildcard that is not a class\'s or a type\'s functions');
      const matches = entry.endsWith('*')
        ? names.filter(function (n) { return n.startsWith(entry.slice(0, -1)); })
        : names.filter(function (n) { return n === entry; });
      check(matches.length > 0, 'no function of the page is named "' + entry + '"');
    }
  }
});
