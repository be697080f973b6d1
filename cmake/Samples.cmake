# The note samples and feedback clips, rendered by our tool only when it or the soundfont changes.
pkg_check_modules(FLUIDSYNTH REQUIRED IMPORTED_TARGET fluidsynth)

set(KEYVORA_SOUNDFONT /usr/share/sounds/sf3/MuseScore_General_Lite.sf3 CACHE FILEPATH
  "General MIDI soundfont the note samples are rendered from")

# Pitch and loudness measurement, shared by the renderer and the sample tests.
file(GLOB KEYVORA_ANALYSIS_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/analysis/*.cpp)
add_library(keyvora_audio_analysis STATIC ${KEYVORA_ANALYSIS_SOURCES})
target_include_directories(keyvora_audio_analysis PUBLIC ${CMAKE_SOURCE_DIR}/tools)
# Reassociation lets the compiler vectorise the correlation sums, the hot loop of both users.
target_compile_options(keyvora_audio_analysis PRIVATE -O3 -fassociative-math -fno-signed-zeros -fno-trapping-math)
target_link_libraries(keyvora_audio_analysis PRIVATE keyvora_warnings)

file(GLOB KEYVORA_RENDERER_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tools/samples/*.cpp)
add_executable(keyvora_render_samples ${KEYVORA_RENDERER_SOURCES})
target_compile_options(keyvora_render_samples PRIVATE -O2)
target_link_libraries(keyvora_render_samples PRIVATE keyvora_audio_analysis PkgConfig::FLUIDSYNTH
  PkgConfig::SNDFILE keyvora_warnings)

set(KEYVORA_INSTRUMENTS Harp Clarinet Piano Flute Guitar Violin Saxophone Trumpet Bagpipes Viola Cello
  Oboe Sitar Accordion Organ Voice)
# CMake refuses "#" in an output name, so the sharps are covered by a stamp written after the
# tool succeeds; the naturals and the feedback clips are listed so that deleting one re-renders.
set(KEYVORA_NATURAL_NAMES C D E F G A B)
set(KEYVORA_SAMPLES_STAMP ${KEYVORA_ASSETS_DIR}/Audio/Notes/.rendered)
set(KEYVORA_SAMPLE_OUTPUTS ${KEYVORA_SAMPLES_STAMP})
foreach(instrument ${KEYVORA_INSTRUMENTS})
  foreach(octave 4 5)
    foreach(pitch ${KEYVORA_NATURAL_NAMES})
      list(APPEND KEYVORA_SAMPLE_OUTPUTS ${KEYVORA_ASSETS_DIR}/Audio/Notes/${instrument}/${pitch}${octave}.ogg)
    endforeach()
  endforeach()
endforeach()
foreach(clip correctSound incorrectSound neutralSound)
  list(APPEND KEYVORA_SAMPLE_OUTPUTS ${KEYVORA_ASSETS_DIR}/${clip}.ogg)
endforeach()
# The pitch check's sets (timbre/octave, as kCheckSets of tools/samples/InstrumentPrograms.h) and maskers.
set(KEYVORA_CHECK_SETS Cello/2 Cello/3 Viola/3 Piano/6 Flute/6 Vibraphone/4 Vibraphone/5 FrenchHorn/3
  FrenchHorn/4 Bassoon/2 Bassoon/3 Harpsichord/4 Harpsichord/5)
foreach(set ${KEYVORA_CHECK_SETS})
  string(REPLACE "/" ";" parts ${set})
  list(GET parts 0 timbre)
  list(GET parts 1 octave)
  foreach(pitch ${KEYVORA_NATURAL_NAMES})
    # Notes below F3 are FLAC, as SampleExtension in tools/samples/SampleFile.h says.
    set(extension .ogg)
    if(octave LESS 3 OR (octave EQUAL 3 AND pitch MATCHES "^[CDE]$"))
      set(extension .flac)
    endif()
    list(APPEND KEYVORA_SAMPLE_OUTPUTS ${KEYVORA_ASSETS_DIR}/Audio/Check/${timbre}/${pitch}${octave}${extension})
  endforeach()
endforeach()
foreach(masker RANGE 1 6)
  list(APPEND KEYVORA_SAMPLE_OUTPUTS ${KEYVORA_ASSETS_DIR}/Audio/Check/Maskers/Masker${masker}.ogg)
endforeach()
set(KEYVORA_SAMPLE_REPORT ${CMAKE_BINARY_DIR}/samples-report.txt)

add_custom_command(OUTPUT ${KEYVORA_SAMPLE_OUTPUTS} ${KEYVORA_SAMPLE_REPORT}
  # Under the sanitizers, the leak check would fail the build on FluidSynth's own allocations.
  COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
          $<TARGET_FILE:keyvora_render_samples> --soundfont ${KEYVORA_SOUNDFONT} --out ${KEYVORA_ASSETS_DIR}
          --report ${KEYVORA_SAMPLE_REPORT}
  COMMAND ${CMAKE_COMMAND} -E touch ${KEYVORA_SAMPLES_STAMP}
  DEPENDS keyvora_render_samples ${KEYVORA_SOUNDFONT}
  COMMENT "Rendering the note samples from ${KEYVORA_SOUNDFONT}"
  VERBATIM)
list(APPEND KEYVORA_GENERATED_ASSET_OUTPUTS ${KEYVORA_SAMPLE_OUTPUTS})

# Reproducibility: a second render on one worker must give the very bytes the build wrote.
if(KEYVORA_BUILD_TESTS)
  add_test(NAME SampleRenderIsReproducible
    COMMAND ${CMAKE_COMMAND} -DRENDERER=$<TARGET_FILE:keyvora_render_samples> -DSOUNDFONT=${KEYVORA_SOUNDFONT}
            -DREFERENCE=${KEYVORA_ASSETS_DIR} -DSCRATCH=${CMAKE_BINARY_DIR}/samples-check
            -P ${CMAKE_SOURCE_DIR}/cmake/CompareRenders.cmake)
  set_tests_properties(SampleRenderIsReproducible PROPERTIES TIMEOUT 300)
endif()
