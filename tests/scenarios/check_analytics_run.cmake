# Runs the game headless for 30 s of game time, then checks the analytics
# lines it wrote to its data folder: one JSON line per identifier event, in order.
file(REMOVE_RECURSE ${DATA})
execute_process(COMMAND ${LAUNCHER} ${OFFROAD} --headless --data-dir ${DATA} --script ${SCRIPT}
                RESULT_VARIABLE result)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the 30 s run failed with ${result}")
endif()
file(STRINGS ${DATA}/analytics.jsonl lines)
set(expected admob_banner_ admob_inter_ admob_reward_ admob_appopen_ applovin_banner_
             applovin_inter_ applovin_reward_ applovin_mrec_)
list(LENGTH lines count)
if(NOT count EQUAL 8)
  message(FATAL_ERROR "expected 8 analytics lines, found ${count}: ${lines}")
endif()
foreach(prefix line IN ZIP_LISTS expected lines)
  if(NOT line MATCHES "^\\{\"name\":\"${prefix}[^\"]+\",\"time\":\"[0-9T:.Z-]+\"\\}$")
    message(FATAL_ERROR "line ${line} is not the ${prefix} event")
  endif()
endforeach()
