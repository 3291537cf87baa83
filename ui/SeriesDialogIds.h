#pragma once

// Control and template ids of the series dialog, shared by its template and its code.
#define IDD_SERIES 200
#define IDC_SERIES_COUNT 201
#define IDC_SERIES_COUNT_SPIN 202
#define IDC_SERIES_KEEP 203
#define IDC_SERIES_COMPARE 204
#define IDC_SERIES_STOP_WHEN_KNOWN 205
#define IDC_SERIES_COUNT_LABEL 206
#define IDC_SERIES_BUFFER_LABEL 207
#define IDC_SERIES_BUFFER_SIZE 208
#define IDC_SERIES_SAMPLE_RATE 209
#define IDC_SERIES_MEASURE_AUDIO 210
