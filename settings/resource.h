// Resource ids of the plug-in's own module (OrdinateMarker.rc).
#pragma once

#define IDD_LAYER_SETTINGS 12017
#define IDC_CUR_LAYER_CHECK 12014
#define IDC_LAYER_EDIT 12015
// The label shares its number with the template.
#define IDC_LAYER_LABEL 12017
