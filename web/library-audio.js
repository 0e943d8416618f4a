// SDL's audio glue calls these runtime functions, which emscripten 3.1.6 does not pull in by itself: a
// function of ours that depends on them brings them in (named in the link's
// DEFAULT_LIBRARY_FUNCS_TO_INCLUDE).
mergeInto(LibraryManager.library, {
  volantis_sdl_audio_runtime__deps: ['$autoResumeAudioContext', '$dynCall'],
  volantis_sdl_audio_runtime: function () {},
});
