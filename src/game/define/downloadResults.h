// Results of the version check and of a resource package download.
#pragma once

inline constexpr int g_http_request_failed = 0;
inline constexpr int g_http_request_success = 4;
inline constexpr int g_http_request_gameVersion_update = 7;

inline constexpr int g_download_no_create_file = 0;
inline constexpr int g_download_no_network = 1;
inline constexpr int g_download_no_new_version = 2;
inline constexpr int g_download_uncompress_error = 3;
inline constexpr int g_download_success = 4;
