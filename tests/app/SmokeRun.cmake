# Runs the game once headless in a fresh data folder, then checks what it left behind.
#   cmake -DAPP=<pinpath> -DDATA_DIR=<dir> [-DSCENE=<name>] -DFRAMES=<n>
#         [-DSCREENSHOT=<png> -DPNG_CHECK=<png_check>] -P SmokeRun.cmake
# A folder left over from an earlier run must not satisfy the checks.
file(REMOVE_RECURSE "${DATA_DIR}")
if(SCREENSHOT)
  file(REMOVE "${SCREENSHOT}")
endif()

set(args --headless --frames ${FRAMES} --data-dir "${DATA_DIR}" --seed 1)
if(SCENE)
  list(APPEND args --scene "${SCENE}")
endif()
if(SCREENSHOT)
  list(APPEND args --screenshot "${SCREENSHOT}")
endif()
execute_process(COMMAND "${APP}" ${args} RESULT_VARIABLE code)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "pinpath ${args} exited with ${code}")
endif()

if(NOT EXISTS "${DATA_DIR}/prefs.json")
  message(FATAL_ERROR "pinpath did not write ${DATA_DIR}/prefs.json")
endif()
file(READ "${DATA_DIR}/prefs.json" prefs)
string(JSON prefsType ERROR_VARIABLE prefsError TYPE "${prefs}")
if(NOT prefsType STREQUAL "OBJECT")
  message(FATAL_ERROR "${DATA_DIR}/prefs.json is not a JSON object: ${prefsError}")
endif()

if(SCREENSHOT)
  execute_process(COMMAND "${PNG_CHECK}" "${SCREENSHOT}" 540 960 RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the screenshot ${SCREENSHOT} failed its check")
  endif()
endif()
