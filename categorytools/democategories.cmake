# Rebuilds the demo's category files demo/aisign.bin and demo/ailoca.bin: BLOMET runs headless on
# copies of demo/category/scateg.txt and lcateg.txt in a work directory, and the files it writes
# replace those in demo/. Run by the target democategories:
#   cmake -DBLOMET=<blomet> -DDEMO=<demo dir> -DWORK=<work dir> -P democategories.cmake
foreach(var BLOMET DEMO WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "democategories.cmake needs -D${var}=...")
  endif()
endforeach()
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/keys "")
foreach(text scateg lcateg)
  file(COPY ${DEMO}/category/${text}.txt DESTINATION ${WORK})
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env --unset=DOSCON_SESSION --unset=DOSCON_PRN
            DOSCON_KEYS=${WORK}/keys DOSCON_SCREEN=${WORK}/screen ${BLOMET} ${text}.txt 1
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "blomet stopped on ${DEMO}/category/${text}.txt (status ${status}); see ${WORK}/screen")
  endif()
endforeach()
file(COPY ${WORK}/aisign.bin ${WORK}/ailoca.bin DESTINATION ${DEMO})
message(STATUS "demo/aisign.bin and demo/ailoca.bin rebuilt")
