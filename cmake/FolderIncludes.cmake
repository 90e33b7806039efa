# Includes name the folder (#include "solver/Scripts.h"), and a target sees
# only the folders it links. Each folder gets its own include directory in the
# build tree, include/<folder>, holding one symbolic link <folder> to the
# source folder; a library puts that directory on its PUBLIC include path, so
# "#include "ui/MainWindow.h"" is found only by targets that link kelmar_ui.
function(kelmar_include_folders target scope)
  foreach(folder IN LISTS ARGN)
    set(dir ${PROJECT_BINARY_DIR}/include/${folder})
    if(NOT EXISTS ${dir}/${folder})
      file(MAKE_DIRECTORY ${dir})
      file(CREATE_LINK ${PROJECT_SOURCE_DIR}/${folder} ${dir}/${folder} SYMBOLIC)
    endif()
    target_include_directories(${target} ${scope} ${dir})
  endforeach()
endfunction()
