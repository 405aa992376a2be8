#ifndef VELBO_RESOURCES_RESOURCE_IDS_H
#define VELBO_RESOURCES_RESOURCE_IDS_H

// Resource ids of the player. Plain #defines: the resource compiler reads
// this file too.
#define IDI_VELBO 1             /* application icon: the lowest id, shown by the shell */
#define IDD_QUESTION_PAGE 1001  /* dialog template of the question page */
#define IDD_HEADER_PANEL 1002   /* dialog template of the header panel */
#define IDC_LINK_CURSOR 1003    /* cursor over the header's link */
#define IDI_PLAY 1004           /* play button of a clip */
#define IDI_STOP 1005           /* stop button of a clip */

/* The quiz: custom type "PATCH", the package and the codes. */
#define VELBO_PACKAGE_TYPE "PATCH"
#define IDR_PACKAGE 104
#define IDR_CODES 105

#endif
