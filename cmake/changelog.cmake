# Reads the release notes in CHANGELOG.md, where each release is a heading
# "## VERSION (YYYY-MM-DD)" followed by items "- text", whose further lines are
# indented by two spaces.
#
#   stack_read_changelog(CHANGELOG DEBIAN_CHANGELOG SOURCE_PACKAGE MAINTAINER)
#
# writes the Debian changelog of every release to DEBIAN_CHANGELOG and sets,
# of the newest release, STACK_RELEASE_VERSION, STACK_RELEASE_DATE
# (YYYY-MM-DD) and STACK_RELEASE_EPOCH (its midnight, UTC, in seconds since
# 1970) in the caller.

# The number of days from 1970-01-01 to the date YEAR-MONTH-DAY.
function(stack_days_since_1970 year month day result)
  # Counted in eras of 400 years that start on 1 March, so that a leap day is
  # the last day of its year.
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR month "${month} + 9")
  else()
    math(EXPR month "${month} - 3")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR year_of_era "${year} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${month} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  set(${result} ${days} PARENT_SCOPE)
endfunction()

function(stack_read_changelog changelog debian_changelog source_package maintainer)
  set(weekdays Thu Fri Sat Sun Mon Tue Wed)  # 1970-01-01 was a Thursday
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)

  file(STRINGS ${changelog} lines ENCODING UTF-8)
  set(debian "")
  set(trailer "")  # of the release being read, written when the next begins
  unset(newest_version)
  foreach(line IN LISTS lines)
    if(line MATCHES "^## ([0-9]+\\.[0-9]+\\.[0-9]+) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
      string(APPEND debian "${trailer}")
      set(version ${CMAKE_MATCH_1})
      set(date "${CMAKE_MATCH_2}-${CMAKE_MATCH_3}-${CMAKE_MATCH_4}")
      set(year ${CMAKE_MATCH_2})
      set(day_of_month ${CMAKE_MATCH_4})
      # Without leading zeros, which math() would not read as decimal.
      string(REGEX REPLACE "^0" "" month "${CMAKE_MATCH_3}")
      string(REGEX REPLACE "^0" "" day "${day_of_month}")
      stack_days_since_1970(${year} ${month} ${day} days)
      if(NOT DEFINED newest_version)
        set(newest_version ${version})
        set(newest_date ${date})
        math(EXPR newest_epoch "${days} * 86400")
      endif()
      math(EXPR weekday "${days} % 7")
      list(GET weekdays ${weekday} weekday_name)
      math(EXPR month_index "${month} - 1")
      list(GET months ${month_index} month_name)
      string(APPEND debian "${source_package} (${version}) unstable; urgency=medium\n\n")
      set(trailer "\n -- ${maintainer}  ${weekday_name}, ${day_of_month} ${month_name} ${year} 00:00:00 +0000\n\n")
    elseif(DEFINED newest_version AND line MATCHES "^- (.*)$")
      string(APPEND debian "  * ${CMAKE_MATCH_1}\n")
    elseif(DEFINED newest_version AND line MATCHES "^  (.*)$")
      string(APPEND debian "    ${CMAKE_MATCH_1}\n")
    endif()
  endforeach()
  if(NOT DEFINED newest_version)
    message(FATAL_ERROR "${changelog} has no release: no heading '## VERSION (YYYY-MM-DD)'")
  endif()
  # An empty line between releases, and none after the last.
  string(APPEND debian "${trailer}")
  string(REGEX REPLACE "\n\n$" "\n" debian "${debian}")
  # Written only when it changes, so that an unchanged changelog rebuilds nothing.
  file(WRITE ${debian_changelog}.new "${debian}")
  file(COPY_FILE ${debian_changelog}.new ${debian_changelog} ONLY_IF_DIFFERENT)
  file(REMOVE ${debian_changelog}.new)

  set(STACK_RELEASE_VERSION ${newest_version} PARENT_SCOPE)
  set(STACK_RELEASE_DATE ${newest_date} PARENT_SCOPE)
  set(STACK_RELEASE_EPOCH ${newest_epoch} PARENT_SCOPE)
endfunction()
