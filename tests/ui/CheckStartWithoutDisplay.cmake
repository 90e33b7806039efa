# kelmar with no display at all: --help and --version answer and end with 0;
# a plain start says so in one French line and ends with 1, not Qt's abort.
#   cmake -DKELMAR=<path>/kelmar -P CheckStartWithoutDisplay.cmake
unset(ENV{DISPLAY})
unset(ENV{WAYLAND_DISPLAY})
unset(ENV{QT_QPA_PLATFORM})

foreach(option --help --version)
  execute_process(COMMAND ${KELMAR} ${option} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err)
  if(NOT status EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "kelmar ${option}: status ${status}, errors '${err}'")
  endif()
endforeach()
if(NOT out MATCHES "^kelmar [0-9]+\\.[0-9]+\n$")
  message(FATAL_ERROR "kelmar --version wrote '${out}'")
endif()

# A display that does not answer: a number no X server holds now, neither by
# its socket in /tmp/.X11-unix nor by an abstract socket of that name nor by
# a lock file. A fixed number (it was :77) hung for the whole timeout
# whenever some X server ran on it.
file(READ /proc/net/unix sockets)
set(free "")
foreach(n RANGE 6000 6999)
  if(NOT EXISTS /tmp/.X11-unix/X${n} AND NOT EXISTS /tmp/.X${n}-lock)
    string(FIND "${sockets}" "/tmp/.X11-unix/X${n}\n" listening)
    if(listening EQUAL -1)
      set(free ":${n}")
      break()
    endif()
  endif()
endforeach()
if(free STREQUAL "")
  message(FATAL_ERROR "no free X display number from :6000 to :6999")
endif()

set(expected "kelmar : aucun affichage graphique disponible (DISPLAY ou WAYLAND_DISPLAY), la fenêtre ne peut pas s'ouvrir.\n")
foreach(display "" "${free}")
  if(display STREQUAL "")
    unset(ENV{DISPLAY})
  else()
    set(ENV{DISPLAY} ${display}) # a display that does not answer
  endif()
  execute_process(COMMAND ${KELMAR} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err TIMEOUT 30)
  if(NOT status EQUAL 1 OR NOT err STREQUAL expected OR NOT out STREQUAL "")
    message(FATAL_ERROR "kelmar with DISPLAY='${display}': status ${status}, errors '${err}'")
  endif()
endforeach()
