// Placed before the module's code. The module's node branch is written for
// CommonJS and uses `require` and `__dirname`, which an ES module lacks;
// under node they are made here from node's own modules. Browsers and
// workers have no `process` and leave both undefined and unused.
var require =
  typeof process == 'object' && typeof process.getBuiltinModule == 'function'
    ? process.getBuiltinModule('module').createRequire(import.meta.url)
    : undefined;
var __dirname = require ? require('path').dirname(require('url').fileURLToPath(import.meta.url)) : '';
