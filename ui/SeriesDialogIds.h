#pragma once

// Control and template ids of the series dialog, shared by its template and its code.
#define IDD_SERIES 200
#define IDC_SERIES_COUNT 201
#define IDC_SERIES_COUNT_SPIN 202
#define IDC_SERIES_KEEP 203
#define IDC_SERIES_COMPARE 204
#define IDC_SERIES_STOP_WHEN_KNOWN 205
#define IDC_SERIES_COUNT_LABEL 206
