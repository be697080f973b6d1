# Renders the samples again with one worker into a scratch folder and checks that every file is
# byte-identical with the build's (rendered on all its cores). Run by CTest with -D RENDERER,
# SOUNDFONT, REFERENCE (the build's assets folder) and SCRATCH.
file(REMOVE_RECURSE ${SCRATCH})
execute_process(COMMAND ${CMAKE_COMMAND} -E env ASAN_OPTIONS=detect_leaks=0
                        ${RENDERER} --soundfont ${SOUNDFONT} --out ${SCRATCH} --jobs 1
                RESULT_VARIABLE failed OUTPUT_QUIET)
if(failed)
  message(FATAL_ERROR "the one-worker render failed")
endif()
file(GLOB_RECURSE rendered RELATIVE ${SCRATCH} ${SCRATCH}/*.ogg)
list(LENGTH rendered count)
set(differing "")
foreach(file ${rendered})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${SCRATCH}/${file} ${REFERENCE}/${file}
                  RESULT_VARIABLE different)
  if(different)
    list(APPEND differing ${file})
  endif()
endforeach()
if(differing)
  list(LENGTH differing bad)
  message(FATAL_ERROR "${bad} of ${count} rendered files differ between one worker and the build's: ${differing}")
endif()
file(REMOVE_RECURSE ${SCRATCH})
message(STATUS "All ${count} rendered files are byte-identical with one worker and with the build's")
