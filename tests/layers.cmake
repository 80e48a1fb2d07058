# The build's layers hold: a file of a lower layer that includes a header of a higher one does
# not compile. For each lower layer, a file with one of its own headers must compile against the
# layer's include root, and the same file with a header from above planted in it must fail for
# that header alone. No source may climb out of its folder with "../" either, which would pass
# by its include root.
#
# Inputs: CXX, SOURCE_DIR, WORK_DIR, QT_INCLUDES, and CASES: "root|own header|header from above"
# triples; both lists ","-separated.
string(REPLACE "," ";" QT_INCLUDES "${QT_INCLUDES}")
string(REPLACE "," ";" CASES "${CASES}")
file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})
set(flags -fsyntax-only -fPIC -std=c++17 -x c++)
foreach(dir ${QT_INCLUDES})
    list(APPEND flags -I${dir})
endforeach()

set(failures "")
set(index 0)
foreach(case ${CASES})
    string(REPLACE "|" ";" parts "${case}")
    list(GET parts 0 root)
    list(GET parts 1 own)
    list(GET parts 2 above)
    math(EXPR index "${index} + 1")

    file(WRITE ${WORK_DIR}/clean${index}.cpp "#include \"${own}\"\n")
    execute_process(COMMAND ${CXX} ${flags} -I${root} ${WORK_DIR}/clean${index}.cpp
        RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(NOT status EQUAL 0)
        string(APPEND failures "${own} does not compile in its own layer (${root}):\n${errors}\n")
        continue()
    endif()

    file(WRITE ${WORK_DIR}/planted${index}.cpp "#include \"${own}\"\n#include \"${above}\"\n")
    execute_process(COMMAND ${CXX} ${flags} -I${root} ${WORK_DIR}/planted${index}.cpp
        RESULT_VARIABLE status ERROR_VARIABLE errors)
    if(status EQUAL 0)
        string(APPEND failures "the upward include of ${above} compiled against ${root}\n")
    elseif(NOT errors MATCHES "${above}: No such file")
        string(APPEND failures "the upward include of ${above} failed for another reason:\n${errors}\n")
    endif()
endforeach()

file(GLOB_RECURSE sources ${SOURCE_DIR}/*.h ${SOURCE_DIR}/*.cpp)
foreach(source ${sources})
    file(STRINGS ${source} climbing REGEX "^[ \t]*#[ \t]*include[ \t]*\"[^\"]*\\.\\./")
    if(climbing)
        string(APPEND failures "${source} includes by a relative path: ${climbing}\n")
    endif()
endforeach()

if(failures)
    message(FATAL_ERROR "${failures}")
endif()
message(STATUS "${index} layer boundaries refuse an upward include")
