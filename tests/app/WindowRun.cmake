# Runs the game in a window of a virtual X display, twice: a screenshot of the very first frame
# (drawn in software before the accelerated renderer is open) and one after the renderer took
# over; both must show a real picture, and the log must show the hand-over after the first frame.
#   cmake -DAPP=<pinpath> -DDATA_DIR=<dir> -DXVFB_RUN=<xvfb-run> -DPNG_CHECK=<png_check> -P WindowRun.cmake
# The other tests run with the dummy video driver.
unset(ENV{SDL_VIDEODRIVER})
foreach(frames 1 40)
  set(dir "${DATA_DIR}/run-${frames}")
  set(png "${DATA_DIR}/frame-${frames}.png")
  file(REMOVE_RECURSE "${dir}")
  file(REMOVE "${png}")
  execute_process(
    COMMAND "${XVFB_RUN}" -a -s "-screen 0 720x1280x24" "${APP}" --frames ${frames} --data-dir "${dir}"
      --seed 1 --screenshot "${png}"
    RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "pinpath in a window (--frames ${frames}) exited with ${code}")
  endif()
  execute_process(COMMAND "${PNG_CHECK}" "${png}" 540 960 RESULT_VARIABLE code)
  if(NOT code EQUAL 0)
    message(FATAL_ERROR "the screenshot ${png} failed its check")
  endif()
  file(READ "${dir}/pinpath.log" log)
  string(FIND "${log}" "First frame" first)
  string(FIND "${log}" "Renderer: " renderer)
  if(first EQUAL -1)
    message(FATAL_ERROR "${dir}/pinpath.log has no first-frame line")
  endif()
  if(frames GREATER 1 AND NOT renderer GREATER first)
    message(FATAL_ERROR "the accelerated renderer was not opened after the first frame:\n${log}")
  endif()
  if(frames EQUAL 1 AND NOT renderer EQUAL -1)
    message(FATAL_ERROR "the first frame waited for the accelerated renderer:\n${log}")
  endif()
endforeach()
