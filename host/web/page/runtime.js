// What the page's modules share: the running program (its heap, its file
// system and its exported functions, once it has started), the test hooks
// of a test build, and whether the program has ended.
export const runtime = {
  module: null,
  test: null,
  ended: false,
};

// Calls the program with two texts in its heap, freed again afterwards.
export function withStrings(a, b, call) {
  const module = runtime.module;
  const pa = module.allocateUTF8(a);
  const pb = module.allocateUTF8(b);
  try {
    return call(pa, pb);
  } finally {
    module._free(pa);
    module._free(pb);
  }
}
