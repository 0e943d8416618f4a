// The headless game under Node.js sees the environment it was started with (HOME, TZ, XDG_* and the
// game's own VOLANTIS_* variables), as the desktop program does. (Plain ES5: emcc's optimiser reads it.)
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  Object.keys(process.env).forEach(function (name) {
    if (/^(HOME|TZ|XDG_[A-Z_]+|VOLANTIS_[A-Z_]+)$/.test(name)) ENV[name] = process.env[name];
  });
});
