# Every source file of the build, by what it belongs to. A new file is one
# more line in its list: nothing is found by globbing, and the configure step
# stops when a source under src/, host/, tests/ or bench/ (or a page of docs/)
# is in no list here (cmake/source_check.cmake).

# The program's layers (cmake/layers.cmake), headers with the sources.
set(vantoril_model_files
  src/model/layout.h
  src/model/messages.cpp
  src/model/messages.h
  src/model/records.h
  src/model/redraw.h
  src/model/sampled_graph.h
  src/model/screen.h
  src/model/screen_graph.cpp
  src/model/screen_graph.h
  src/model/screen_record.cpp
  src/model/screen_record.h
  src/model/settings.cpp
  src/model/settings.h
  src/model/state.cpp
  src/model/state.h
)

set(vantoril_console_files
  src/console/clock_and_speaker.cpp
  src/console/console.h
  src/console/console_data.h
  src/console/console_state.cpp
  src/console/cp437.cpp
  src/console/cp437.h
  src/console/display.cpp
  src/console/file_layer.cpp
  src/console/file_layer.h
  src/console/file_paths.cpp
  src/console/file_paths.h
  src/console/file_replacement.cpp
  src/console/file_replacement.h
  src/console/font.h
  src/console/host.cpp
  src/console/host.h
  src/console/in_place_journal.cpp
  src/console/in_place_journal.h
  src/console/keyboard.cpp
  src/console/keys.h
  src/console/own_files.cpp
  src/console/own_files.h
  src/console/palette.h
  src/console/printer.cpp
  src/console/prompts.cpp
  src/console/prompts.h
)

set(vantoril_calendar_files
  src/calendar/day_numbers.cpp
  src/calendar/day_numbers.h
  src/calendar/month_lengths.cpp
  src/calendar/month_lengths.h
  src/calendar/strings.cpp
  src/calendar/strings.h
  src/calendar/text.cpp
  src/calendar/text.h
  src/calendar/timespan_text.cpp
  src/calendar/timespan_text.h
  src/calendar/year_lengths.cpp
  src/calendar/year_lengths.h
)

set(vantoril_wave_files
  src/wave/axis_units.cpp
  src/wave/axis_units.h
  src/wave/graph_making.cpp
  src/wave/graph_making.h
  src/wave/number_set_frequencies.cpp
  src/wave/number_set_frequencies.h
  src/wave/number_set_table.h
  src/wave/number_sets.cpp
  src/wave/number_sets.h
  src/wave/sampling.cpp
  src/wave/sampling.h
  src/wave/wave.cpp
  src/wave/wave.h
)

set(vantoril_display_files
  src/display/axes.cpp
  src/display/clipboard_view.cpp
  src/display/curve.cpp
  src/display/data_table.cpp
  src/display/extreme_jump.cpp
  src/display/graph.h
  src/display/graph_area.h
  src/display/graph_command.cpp
  src/display/graph_command.h
  src/display/hints.cpp
  src/display/menu.cpp
  src/display/navigation.h
  src/display/number_set_pages.cpp
  src/display/number_set_pages.h
  src/display/panel.h
  src/display/panel_line.cpp
  src/display/panel_lines.h
  src/display/target_movement.cpp
  src/display/text_field.cpp
  src/display/timespan_block.cpp
  src/display/whole_display.cpp
  src/display/x_labels.cpp
  src/display/y_labels.cpp
  src/display/year_lengths.cpp
  src/display/year_lengths.h
  src/display/zoom.cpp
  src/display/zoom_resample.cpp
  src/display/zoom_steps.cpp
  src/display/zoom_steps.h
)

set(vantoril_screens_files
  src/screens/screen_defaults.cpp
  src/screens/screen_defaults.h
  src/screens/screen_ops.cpp
  src/screens/screen_ops.h
  src/screens/screen_set_dialogs.cpp
  src/screens/screen_set_dialogs.h
  src/screens/screen_set_file.cpp
  src/screens/screen_set_file.h
  src/screens/start_up_set.cpp
  src/screens/start_up_set.h
)

set(vantoril_entry_files
  src/entry/date_dialogs.cpp
  src/entry/dialog_parts.cpp
  src/entry/dialog_parts.h
  src/entry/entry.h
  src/entry/entry_rules.cpp
  src/entry/entry_rules.h
  src/entry/number_set_choice.cpp
  src/entry/screen_link.cpp
  src/entry/screen_link.h
  src/entry/settings_commands.cpp
  src/entry/timespan_dialog.cpp
  src/entry/typed_numbers.cpp
  src/entry/typed_numbers.h
)

set(vantoril_resonance_files
  src/resonance/candidate.cpp
  src/resonance/candidate.h
  src/resonance/days_to_zero.cpp
  src/resonance/listing.cpp
  src/resonance/moves.cpp
  src/resonance/resonance.h
  src/resonance/resonance_points.cpp
  src/resonance/resonance_points.h
  src/resonance/resonance_sets.cpp
  src/resonance/shifts.cpp
  src/resonance/shifts.h
  src/resonance/similarity.cpp
  src/resonance/similarity.h
)

set(vantoril_output_files
  src/output/documentation_folder.cpp
  src/output/documentation_folder.h
  src/output/information.cpp
  src/output/information.h
  src/output/print_command.cpp
  src/output/print_command.h
  src/output/screen_report.cpp
  src/output/screen_report.h
  src/output/value_csv.cpp
  src/output/value_csv.h
  src/output/value_listing.cpp
  src/output/value_listing.h
)

set(vantoril_shell_files
  src/shell/dispatch.cpp
  src/shell/dispatch.h
  src/shell/linked_screen.cpp
  src/shell/linked_screen.h
  src/shell/main_loop.cpp
  src/shell/main_loop.h
  src/shell/shell.h
  src/shell/startup.cpp
)

# What the hosts do alike (host/common).
set(vantoril_host_common_files
  host/common/command_line.cpp
  host/common/command_line.h
  host/common/data_dir.cpp
  host/common/data_dir.h
  host/common/fixed_clock.cpp
  host/common/fixed_clock.h
  host/common/folder_path.cpp
  host/common/folder_path.h
  host/common/pc_keyboard.cpp
  host/common/pc_keyboard.h
  host/common/picture_rect.cpp
  host/common/picture_rect.h
  host/common/png_encoder.cpp
  host/common/png_encoder.h
  host/common/screenshot.cpp
  host/common/screenshot.h
  host/common/text_grid.cpp
  host/common/text_grid.h
)

# The headless host, without its main.cpp.
set(vantoril_host_headless_files
  host/headless/headless_host.cpp
  host/headless/headless_host.h
  host/headless/headless_options.cpp
  host/headless/headless_options.h
  host/headless/key_script.cpp
  host/headless/key_script.h
  host/headless/run_files.cpp
  host/headless/run_files.h
  host/headless/run_headless.cpp
  host/headless/run_headless.h
  host/headless/snapshot.cpp
  host/headless/snapshot.h
)

# The window host, without its main.cpp.
set(vantoril_host_sdl_files
  host/sdl/display_problem.cpp
  host/sdl/display_problem.h
  host/sdl/key_translation.cpp
  host/sdl/key_translation.h
  host/sdl/quiet_stderr.cpp
  host/sdl/quiet_stderr.h
  host/sdl/renderer_choice.cpp
  host/sdl/renderer_choice.h
  host/sdl/sdl_host.cpp
  host/sdl/sdl_host.h
  host/sdl/tone_generator.cpp
  host/sdl/tone_generator.h
  host/sdl/window_icon.cpp
  host/sdl/window_icon.h
  host/sdl/window_system.cpp
  host/sdl/window_system.h
)

# The web page's host, without its main.cpp.
set(vantoril_host_web_files
  host/web/kept_folder.cpp
  host/web/kept_folder.h
  host/web/web_host.cpp
  host/web/web_host.h
  host/web/web_keys.cpp
  host/web/web_keys.h
)

# The test host and fixtures shared by the test programs.
set(vantoril_test_support_files
  tests/support/builders.h
  tests/support/faulty_disk.cpp
  tests/support/faulty_disk.h
  tests/support/private_tmpfs.cpp
  tests/support/private_tmpfs.h
  tests/support/program_test.cpp
  tests/support/program_test.h
  tests/support/reference_checks.h
  tests/support/reference_model.h
  tests/support/random_screens.h
  tests/support/reference_number_sets.h
  tests/support/test_host.cpp
  tests/support/test_host.h
)

# One test program per folder of tests/, test_<folder>.
set(vantoril_test_folders
  calendar
  console
  display
  entry
  headless
  host
  model
  output
  resonance
  screens
  shell
  wave
)

set(vantoril_tests_calendar_files
  tests/calendar/day_numbers_test.cpp
  tests/calendar/text_test.cpp
  tests/calendar/timespan_text_test.cpp
)

set(vantoril_tests_console_files
  tests/console/characters_test.cpp
  tests/console/display_test.cpp
  tests/console/keyboard_test.cpp
  tests/console/own_files_test.cpp
  tests/console/printer_test.cpp
  tests/console/prompts_test.cpp
  tests/console/speaker_clock_test.cpp
)

set(vantoril_tests_display_files
  tests/display/clipboard_view_test.cpp
  tests/display/curve_test.cpp
  tests/display/damaged_record_test.cpp
  tests/display/graph_command_test.cpp
  tests/display/graph_fixture.h
  tests/display/labels_test.cpp
  tests/display/navigation_fixture.h
  tests/display/navigation_movement_test.cpp
  tests/display/navigation_zoom_test.cpp
  tests/display/panel_cells.h
  tests/display/panel_line_test.cpp
  tests/display/panel_test.cpp
  tests/display/start_up_graph_test.cpp
  tests/display/timespan_block_test.cpp
)

set(vantoril_tests_entry_files
  tests/entry/date_dialogs_test.cpp
  tests/entry/dialog_fixture.cpp
  tests/entry/dialog_fixture.h
  tests/entry/entry_rules_test.cpp
  tests/entry/screen_link_test.cpp
  tests/entry/settings_dialogs_test.cpp
  tests/entry/user_story_test.cpp
)

set(vantoril_tests_headless_files
  tests/headless/batch_run_test.cpp
  tests/headless/command_line_test.cpp
  tests/headless/data_dir_test.cpp
  tests/headless/first_steps_test.cpp
  tests/headless/fixed_clock_test.cpp
  tests/headless/key_script_test.cpp
  tests/headless/manual_pages_test.cpp
  tests/headless/run_headless_test.cpp
  tests/headless/screen_link_run_test.cpp
  tests/headless/whole_program_test.cpp
  tests/headless/zoom_run_test.cpp
)

set(vantoril_tests_host_files
  tests/host/folder_path_test.cpp
  tests/host/key_translation_test.cpp
  tests/host/picture_rect_test.cpp
  tests/host/png_encoder_test.cpp
  tests/host/renderer_choice_test.cpp
  tests/host/screenshot_test.cpp
  tests/host/sdl_host_test.cpp
  tests/host/tone_generator_test.cpp
  tests/host/web_keys_test.cpp
)

set(vantoril_tests_model_files
  tests/model/records_test.cpp
  tests/model/screen_graph_test.cpp
)

set(vantoril_tests_output_files
  tests/output/print_announcements_test.cpp
  tests/output/print_faults_test.cpp
  tests/output/print_fixture.h
  tests/output/printer_option_test.cpp
  tests/output/printer_pipe_test.cpp
  tests/output/screen_report_test.cpp
  tests/output/value_csv_test.cpp
  tests/output/value_listing_test.cpp
)

set(vantoril_tests_resonance_files
  tests/resonance/listing_test.cpp
  tests/resonance/moves_test.cpp
  tests/resonance/resonance_fixture.h
  tests/resonance/sets_test.cpp
)

set(vantoril_tests_screens_files
  tests/screens/hostile_set_test.cpp
  tests/screens/in_place_journal_test.cpp
  tests/screens/odd_files_test.cpp
  tests/screens/program_screens_test.cpp
  tests/screens/real_disk_test.cpp
  tests/screens/save_calls_test.cpp
  tests/screens/screen_ops_test.cpp
  tests/screens/screen_set_dialogs_test.cpp
  tests/screens/screen_set_file_test.cpp
  tests/screens/screens_fixture.cpp
  tests/screens/screens_fixture.h
  tests/screens/start_up_set_test.cpp
)

set(vantoril_tests_shell_files
  tests/shell/program_test.cpp
)

set(vantoril_tests_wave_files
  tests/wave/axis_units_test.cpp
  tests/wave/number_sets_test.cpp
  tests/wave/reference_model_test.cpp
  tests/wave/sampling_test.cpp
  tests/wave/wave_test.cpp
)

# The benchmarks, bench/<name>.cpp each a program bench_<name>.
set(vantoril_benchmarks
  calendar
  console
  graph
  headless
  listing
  navigation
  resonance
  screenshot
  wave
)

# The floor of the page's search, built natively (bench_sampling_floor) and
# for the page's benchmark (host/web/web.cmake).
set(vantoril_bench_web_files
  bench/web/sampling_floor.cpp
)

# The documentation pages, installed beside the README.
set(vantoril_doc_pages
  docs/architecture.md
  docs/calendars.md
  docs/first-steps.md
  docs/resonances.md
  docs/user-guide.md
  docs/wave.md
)

# The page's own modules, put beside the program in page/.
set(vantoril_web_page_files
  host/web/page/announce.js
  host/web/page/audio.js
  host/web/page/clock.js
  host/web/page/display.js
  host/web/page/files.js
  host/web/page/focus.js
  host/web/page/folder.js
  host/web/page/fullscreen.js
  host/web/page/keys.js
  host/web/page/lifecycle.js
  host/web/page/main.js
  host/web/page/pictures.js
  host/web/page/runtime.js
  host/web/page/share_link.js
  host/web/page/tab_lock.js
  host/web/page/text_grid.js
  host/web/page/touch.js
  host/web/page/update.js
  host/web/page/waking.js
)

# The pictures of the documentation pages, beside them in the guide.
set(vantoril_doc_picture_files
  docs/images/first-steps-graph.png
  docs/images/first-steps-save.png
  docs/images/first-steps-screen-12.png
  docs/images/first-steps-target-date.png
  docs/images/first-steps-zoom.png
  docs/images/main.png
  docs/images/resonance-set.png
  docs/images/timespan-dialog.png
  docs/images/web-page.png
  docs/images/window-800x600.png
  docs/images/zoom.png
)

# What makes the page's guide from the documentation pages.
set(vantoril_web_guide_files
  host/web/guide/build_guide.cmake
  host/web/guide/guide.css
  host/web/guide/links.lua
  host/web/guide/page.html
)
