// Identifiers of the framework tests' resources, shared by the resource scripts and the tests.
#pragma once

#define IDD_TEST 200
#define IDD_MISSING 999
#define IDC_TEST_EDIT 300
#define IDC_TEST_OTHER 301
#define IDC_TEST_BOTH 302
#define IDS_TEST_LONG 400
#define IDS_TEST_ABSENT 401
#define IDS_APP_TITLE 57344
