#NAME "Latin"
#SOURCE_CODE_PAGE "Latin"
café
	[m2]^~ [p]n.[/p][br]à la carte
	kept[/m]
